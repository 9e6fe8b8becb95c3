#pragma once

#include "x11/XcbEventSource.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

namespace velquin {

/// Holds a text on the X11 CLIPBOARD selection, on a connection of its own, and answers the other
/// clients that ask for it: the list of formats, the text in UTF-8 or Latin-1, in increments
/// where it is larger than one request may carry. For a program whose windows do not speak X11
/// (a Wayland client putting a text on Xwayland's clipboard, which the desktop hands on to the
/// Wayland one): Qt's clipboard is then the Wayland one, and a Wayland desktop takes a copy only
/// from the window that has the focus. Lives on the main thread.
class X11ClipboardOwner : public QObject {
    Q_OBJECT
public:
    /// How long a transfer in increments may wait for its reader.
    static constexpr int transferTimeoutMilliseconds = 5000;

    explicit X11ClipboardOwner(QObject* parent = nullptr);
    ~X11ClipboardOwner() override;

    /// Takes the selection with `text`; false when there is no X display.
    bool setText(const QString& text);
    /// Whether the selection is still Velquin's (no other client took it since).
    bool owns() const { return owns_; }

private:
    struct Transfer {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t type = 0;
        QByteArray data;
        qsizetype offset = 0;
        QElapsedTimer started;
    };

    bool open();
    void handleEvent(const xcb_generic_event_t* event);
    void answer(const xcb_selection_request_event_t& request);
    /// The bytes of the text in `target`, and their type; none for a format it is not offered in.
    std::optional<std::pair<xcb_atom_t, QByteArray>> convert(xcb_atom_t target) const;
    void sendPiece(Transfer& transfer);
    qsizetype pieceSize() const;

    XcbEventSource events_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, utf8String_ = 0, text_ = 0, plainUtf8_ = 0, plain_ = 0,
               incr_ = 0, timestamp_ = 0, multiple_ = 0;
    QString ownText_;
    bool owns_ = false;
    xcb_timestamp_t since_ = XCB_CURRENT_TIME;
    QList<Transfer> transfers_;
};

} // namespace velquin
