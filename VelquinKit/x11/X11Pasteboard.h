#pragma once

#include "platform/Pasteboard.h"

#include <QObject>

namespace velquin {

/// The X11 CLIPBOARD selection, through Qt's clipboard (main thread only). Changes are counted as
/// Qt reports them (XFixes selection events).
class X11Pasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit X11Pasteboard(QObject* parent = nullptr);

    qint64 changeCount() override { return changes_; }
    QStringList types() override;
    QByteArray data(const QString& type) override;
    std::optional<QString> string() override;
    void setString(const QString& text) override;

private:
    qint64 changes_ = 0;
};

} // namespace velquin
