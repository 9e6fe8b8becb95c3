#pragma once

#include "platform/Clipboard.h"
#include "x11/XcbEventSource.h"

#include <QHash>
#include <QThread>
#include <memory>

namespace velquin {

class X11ClipboardOwner;
class X11ClipboardReader;

/// The X11 CLIPBOARD selection. Changes of owner are told by XFixes events on a connection of
/// its own; reads are made one after another on a thread of their own by an X11ClipboardReader,
/// so that an owner that answers slowly, or never, holds up nothing else. Writes go through Qt,
/// which then answers the other applications' requests, where Qt speaks X11; elsewhere (Velquin a
/// Wayland client, with Xwayland's clipboard) through a selection owner of its own
/// (X11ClipboardOwner). Lives on the main thread.
class X11Clipboard final : public Clipboard {
    Q_OBJECT
public:
    /// How long a whole read, increments included, may take before it gives up.
    static constexpr int readDeadlineMilliseconds = 3000;

    explicit X11Clipboard(int readDeadline = readDeadlineMilliseconds, QObject* parent = nullptr);
    /// Ends a read under way at once.
    ~X11Clipboard() override;

    void read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) override;
    void setString(const QString& text) override;

private:
    void handleEvent(const xcb_generic_event_t* event);
    void deliver(quint64 id, const std::optional<ClipboardContent>& content);

    XcbEventSource events_;
    std::uint8_t xfixesEventBase_ = 0;
    xcb_window_t window_ = 0;
    std::unique_ptr<X11ClipboardReader> reader_;
    std::unique_ptr<X11ClipboardOwner> owner_;
    QThread thread_;
    /// Lives on the reading thread: the reads are queued to it.
    QObject readingContext_;
    /// Where every read's result goes, by the read's number.
    QHash<quint64, Reading> readings_;
    quint64 nextRead_ = 0;
};

} // namespace velquin
