#pragma once

// The windows of the test's X server as a window manager sees them.

#include "x11/Xcb.h"

#include <QString>
#include <xcb/xcb.h>

namespace velquin::testing {

/// Whether a top-level window of the display is mapped with the given title, as window managers
/// show it (its _NET_WM_NAME), nothing added.
inline bool windowShown(xcb_connection_t* c, const QString& title) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb::Reply<xcb_intern_atom_reply_t> netName(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr));
    if (!netName)
        return false;
    xcb::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        xcb::Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, children[i], netName->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (name && QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                      xcb_get_property_value_length(name.get())) == title)
            return true;
    }
    return false;
}

} // namespace velquin::testing
