#include "wayland/SeatKeymap.h"

#include "wayland/WaylandDisplay.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

/// What the seat's keyboard told: its keymap, and the layout in use if it said.
struct KeyboardState {
    std::uint32_t capabilities = 0;
    QByteArray keymap;
    std::optional<std::uint32_t> layout;
};

void seatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    static_cast<KeyboardState*>(data)->capabilities = capabilities;
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener = {seatCapabilities, seatName};

void keyboardKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
    auto* state = static_cast<KeyboardState*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The text ends with a NUL byte, counted in the size.
            state->keymap = QByteArray(static_cast<const char*>(mapped), qsizetype(size) - 1);
            munmap(mapped, size);
        }
    }
    close(fd);
}
void keyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void keyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void keyboardKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void keyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                       std::uint32_t, std::uint32_t group) {
    static_cast<KeyboardState*>(data)->layout = group;
}
void keyboardRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
const wl_keyboard_listener keyboardListener = {keyboardKeymap, keyboardEnter,     keyboardLeave,
                                               keyboardKey,    keyboardModifiers, keyboardRepeatInfo};

/// Tab and the line ends go as keys of their own; the other control characters are never typed.
bool isLeftOut(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || QChar::category(c) == QChar::Other_Control;
}

} // namespace

std::optional<SeatKeymap> SeatKeymap::read(wl::Display& display) {
    auto* seat = static_cast<wl_seat*>(display.bind(&wl_seat_interface, 4));
    if (!seat)
        return std::nullopt;
    KeyboardState state;
    wl_seat_add_listener(seat, &seatListener, &state);
    std::optional<SeatKeymap> keymap;
    if (display.roundtrip() && (state.capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
        wl_keyboard* keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard, &keyboardListener, &state);
        if (display.roundtrip() && !state.keymap.isEmpty())
            keymap.emplace(state.keymap, state.layout);
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(keyboard);
        else
            wl_keyboard_destroy(keyboard);
    }
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
    display.roundtrip();
    return keymap;
}

SeatKeymap::SeatKeymap(const QByteArray& keymapText, std::optional<std::uint32_t> layout) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (!context)
        return;
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context, keymapText.constData(),
                                                    size_t(keymapText.size()),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap) {
        const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
            const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
            for (xkb_layout_index_t index = 0; index < layouts; ++index) {
                // A key with fewer layouts than the keymap wraps around them (XKB's default).
                if (layout && index != *layout % layouts)
                    continue;
                const xkb_level_index_t levels =
                    xkb_keymap_num_levels_for_key(keymap, key, index);
                for (xkb_level_index_t level = 0; level < levels; ++level) {
                    const xkb_keysym_t* syms = nullptr;
                    const int count =
                        xkb_keymap_key_get_syms_by_level(keymap, key, index, level, &syms);
                    for (int i = 0; i < count; ++i)
                        keysyms_.insert(syms[i]);
                }
            }
        }
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
}

QString SeatKeymap::lacking(const QString& text,
                            const std::function<std::uint32_t(char32_t)>& keysymOf) const {
    QString lacking;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        if (isLeftOut(c) || seen.contains(c))
            continue;
        seen.insert(c);
        const std::uint32_t keysym = keysymOf(c);
        if (keysym != XKB_KEY_NoSymbol && !produces(keysym))
            lacking += QString::fromUcs4(&c, 1);
    }
    return lacking;
}

} // namespace velquin
