#pragma once

// The keyboard of a headless Wayland desktop's seat: without one, the seat has no keyboard and
// applications never get the keyboard focus. It holds a virtual keyboard with the keymap of an
// XKB layout, as a real keyboard with that layout would be.

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wayland/VirtualKeymap.h"
#include "wayland/WaylandDisplay.h"

#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin::testing {

class SeatKeyboard {
public:
    SeatKeyboard(const QByteArray& socketPath, const QByteArray& layout) : display_(socketPath) {
        seat_ = static_cast<wl_seat*>(display_.bind(&wl_seat_interface, 1));
        manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
            display_.bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
        if (!seat_ || !manager_)
            return;
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
        setLayout(layout);
    }
    ~SeatKeyboard() {
        if (keyboard_)
            zwp_virtual_keyboard_v1_destroy(keyboard_);
        if (manager_)
            zwp_virtual_keyboard_manager_v1_destroy(manager_);
        if (seat_)
            wl_seat_destroy(seat_);
        display_.roundtrip();
    }

    /// Gives the keyboard the keymap of `layout`; true once the compositor has it.
    bool setLayout(const QByteArray& layout) {
        if (!keyboard_)
            return false;
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", layout.constData(), "", ""};
        xkb_keymap* keymap =
            xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
        bool sent = false;
        if (text) {
            const QByteArray keymapText(text);
            const int fd = keymapFile(keymapText);
            if (fd >= 0) {
                zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                               std::uint32_t(keymapText.size() + 1));
                ::close(fd);
                sent = true;
            }
            free(text);
        }
        if (keymap)
            xkb_keymap_unref(keymap);
        xkb_context_unref(context);
        if (sent) {
            // A key of this keyboard (a Shift, which types nothing) makes its keymap the seat's
            // again, after another keyboard (a typing run's) was the last one used.
            for (const auto state : {WL_KEYBOARD_KEY_STATE_PRESSED, WL_KEYBOARD_KEY_STATE_RELEASED})
                zwp_virtual_keyboard_v1_key(keyboard_, 0, leftShift, state);
        }
        return sent && display_.roundtrip();
    }

    bool valid() const { return keyboard_ != nullptr && display_.alive(); }

private:
    static constexpr std::uint32_t leftShift = 42; // evdev

    wl::Display display_;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
};

} // namespace velquin::testing
