#pragma once

#include "platform/UrlOpener.h"

#include <QObject>
#include <functional>

namespace velquin {

/// Opens addresses with the desktop's default handler through xdg-open, which asks the desktop's
/// own opener (gio, kde-open, ...) or finds a browser. xdg-open ends with an error when nothing
/// took the address (no browser installed, say): `notOpened` is then told, on the main thread,
/// so that the user learns of it. Without xdg-open, Qt's own way is taken.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::function<void(const QUrl&)> notOpened = {},
                              QString program = QStringLiteral("xdg-open"));
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;
    bool open(const QUrl& url) override;

private:
    std::function<void(const QUrl&)> notOpened_;
    QString program_;
    /// Parent of the openers still running: one that waits for the browser it started is ended
    /// with Velquin, the browser is not.
    QObject running_;
};

} // namespace velquin
