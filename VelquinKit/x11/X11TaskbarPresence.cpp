#include "X11TaskbarPresence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include "x11/Xcb.h"
#include <cstdlib>
#include <cstring>

namespace velquin {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

X11TaskbarPresence::X11TaskbarPresence(Presence initial, QObject* parent)
    : QObject(parent), presence_(initial) {
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

void X11TaskbarPresence::setPresence(Presence presence) {
    presence_ = presence;
    if (!qGuiApp)
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            apply(window);
    }
}

void X11TaskbarPresence::activate() {
    if (!qGuiApp)
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() != Qt::Popup && window->type() != Qt::ToolTip) {
            window->raise();
            window->requestActivate();
        }
    }
}

bool X11TaskbarPresence::eventFilter(QObject* watched, QEvent* event) {
    // A window's state can be asked for once the window manager has it: on the first exposure
    // after each time it is shown.
    static const char* pending = "velquinTaskbarStatePending";
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && window->isTopLevel()) {
        if (event->type() == QEvent::Show) {
            window->setProperty(pending, true);
        } else if (event->type() == QEvent::Expose && window->property(pending).toBool()) {
            window->setProperty(pending, false);
            apply(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void X11TaskbarPresence::apply(QWindow* window) const {
    xcb_connection_t* c = x11Connection();
    if (!c || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    const xcb_atom_t state = xcb::atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = xcb::atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = xcb::atom(c, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE)
        return;

    // A mapped window's state belongs to the window manager: ask it (EWMH client message).
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = state;
    message.data.data32[0] = presence_ == Presence::hidden ? 1 : 0; // _NET_WM_STATE_ADD / REMOVE
    message.data.data32[1] = skipTaskbar;
    message.data.data32[2] = skipPager;
    message.data.data32[3] = 1; // from a normal application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace velquin
