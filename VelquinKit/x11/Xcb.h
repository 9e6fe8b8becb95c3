#pragma once

// Small helpers over xcb: owned connections and replies.

#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace velquin::xcb {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

/// A connection to $DISPLAY, or none.
inline Connection connect(int* screenNumber = nullptr) {
    Connection connection(xcb_connect(nullptr, screenNumber));
    if (!connection || xcb_connection_has_error(connection.get()))
        return nullptr;
    return connection;
}

inline xcb_screen_t* screen(xcb_connection_t* c, int number = 0) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number && it.rem; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

/// The atom named `name`, made if need be; XCB_ATOM_NONE when the server does not answer.
inline xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// Waits until the server has handled every request sent so far.
inline bool sync(xcb_connection_t* c) {
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return reply != nullptr;
}

} // namespace velquin::xcb
