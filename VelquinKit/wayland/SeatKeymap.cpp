/*
 * Walks a compiled XKB keymap once and keeps the set of keysyms its keys can produce, so that
 * later questions are plain set lookups and the keymap itself need not stay alive. The text
 * constructor compiles and then relies on the other one; text that does not compile leaves the set
 * empty.
 */
#include "wayland/SeatKeymap.h"

#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

/// Tab and the line ends go as keys of their own; the other control characters are never typed.
bool isLeftOut(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || QChar::category(c) == QChar::Other_Control;
}

} // namespace

SeatKeymap::SeatKeymap(const QByteArray& keymapText, std::optional<std::uint32_t> layout) {
    // A keymap in text form is complete in itself, so no include paths are needed.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (!context)
        return;
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context, keymapText.constData(), size_t(keymapText.size()),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap) {
        *this = SeatKeymap(keymap, layout);
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
}

SeatKeymap::SeatKeymap(xkb_keymap* keymap, std::optional<std::uint32_t> layout) {
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
        // With two layouts on a key and `layout` 3, index 1 is taken, as 3 % 2 is 1. A key without
        // layouts never enters the loop, so nothing is divided by zero.
        for (xkb_layout_index_t index = 0; index < layouts; ++index) {
            // A key with fewer layouts than the keymap wraps around them (XKB's default).
            if (layout && index != *layout % layouts)
                continue;
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, index);
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* syms = nullptr;
                const int count =
                    xkb_keymap_key_get_syms_by_level(keymap, key, index, level, &syms);
                for (int i = 0; i < count; ++i)
                    keysyms_.insert(syms[i]);
            }
        }
    }
}

QString SeatKeymap::lacking(const QString& text,
                            const std::function<std::uint32_t(char32_t)>& keysymOf) const {
    QString lacking;
    QSet<char32_t> seen;
    // Goes by whole code points, so a surrogate pair counts as one character. For "aéé" and a
    // keymap that has only "a", the result is "é".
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
