/*
 * Finds the class names of the window in use by choosing a starting window and climbing the window
 * tree until one carries WM_CLASS. The start is the window manager's active window, or the
 * server's input focus when that property gives none. Nothing is kept between calls, and a failed
 * step ends in an empty list.
 */
#include "x11/X11FocusedWindow.h"

#include "x11/Xcb.h"

namespace velquin {

namespace {

/// The two names of `window`'s WM_CLASS, or none.
QStringList classOf(xcb_connection_t* c, xcb_window_t window) {
    // The length counts four-byte units, so 256 reads at most 1024 bytes.
    xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // "instance\0class\0"; Latin-1, as ICCCM has it.
    QStringList names;
    // "editor\0Editor\0" splits into "editor", "Editor" and an empty tail; the empty part is
    // dropped, so a property of bare zero bytes counts as no class.
    for (const QByteArray& part : QByteArray(bytes, length).split('\0')) {
        if (!part.isEmpty())
            names << QString::fromLatin1(part);
    }
    return names;
}

xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t active = xcb::atom(c, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    xcb::Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A property that is not set still gets a reply, with format 0 and no value, so the shape is
    // checked before the value is read as a window.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

QStringList X11FocusedWindow::windowClass() {
    int screenNumber = 0;
    const xcb::Connection connection = xcb::connect(&screenNumber);
    if (!connection)
        return {};
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = xcb::screen(c, screenNumber);
    if (!screen)
        return {};
    xcb_window_t window = activeWindow(c, screen->root);
    if (window == XCB_WINDOW_NONE) {
        xcb::Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // The focus can also be None or PointerRoot, which are not windows; the loop below stops
        // on both before asking about them.
        window = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    }
    // The focus may sit on a window inside the application's, or on the frame around it; a
    // window manager's frame has no class of the application's, its client below it does.
    for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE && window != screen->root &&
                        window != XCB_INPUT_FOCUS_POINTER_ROOT;
         ++depth) {
        if (QStringList names = classOf(c, window); !names.isEmpty())
            return names;
        xcb::Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            break;
        // One step up per round; the depth limit bounds the round trips, since each level costs up
        // to two.
        window = tree->parent;
    }
    return {};
}

} // namespace velquin
