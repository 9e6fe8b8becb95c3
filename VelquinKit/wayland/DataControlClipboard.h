#pragma once

#include "platform/Clipboard.h"

#include <QByteArray>
#include <QHash>
#include <QThread>

namespace velquin {

class DataControlConnection;

namespace wl {
class Display;
}

/// The Wayland clipboard, through the data control protocol that wlroots compositors and KWin
/// offer to clipboard managers: Velquin sees every change and reads and writes the clipboard
/// without having the keyboard focus. The protocol is spoken on a connection and a thread of its
/// own, so that an owner slow to answer, or never answering, holds up nothing else. Lives on the
/// main thread.
class DataControlClipboard final : public Clipboard {
    Q_OBJECT
public:
    /// How long a read may take before it gives up.
    static constexpr int readDeadlineMilliseconds = 3000;

    /// Connects to `socket`, or to WAYLAND_DISPLAY's compositor when empty. `valid` tells whether
    /// the compositor offers the protocol.
    explicit DataControlClipboard(const QByteArray& socket = {},
                                  int readDeadline = readDeadlineMilliseconds,
                                  QObject* parent = nullptr);
    /// Ends a read under way at once.
    ~DataControlClipboard() override;

    /// Whether the compositor offers the protocol.
    static bool offeredBy(const wl::Display& display);
    bool valid() const;

    void read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) override;
    void setString(const QString& text) override;

private:
    /// Lives on `thread_`, and goes with it.
    DataControlConnection* connection_;
    QThread thread_;
    QHash<quint64, Reading> readings_;
    quint64 nextRead_ = 0;
};

} // namespace velquin
