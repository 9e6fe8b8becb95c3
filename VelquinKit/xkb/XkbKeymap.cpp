#include "xkb/XkbKeymap.h"

#include <xkbcommon/xkbcommon-x11.h>

namespace velquin {

namespace {

bool isKeypadSym(xkb_keysym_t sym) {
    return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal;
}

bool isDeadSym(xkb_keysym_t sym) {
    char name[64];
    return xkb_keysym_get_name(sym, name, sizeof name) > 0 && qstrncmp(name, "dead_", 5) == 0;
}

} // namespace

XkbKeymap::XkbKeymap(xkb_context* context, xkb_keymap* keymap, xkb_layout_index_t layout,
                     QSet<std::uint16_t> ignored)
    : context_(context), keymap_(keymap), layout_(layout), ignored_(std::move(ignored)) {
    if (layout_ >= xkb_keymap_num_layouts(keymap_))
        layout_ = 0;
    const xkb_mod_index_t shiftIndex = xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_SHIFT);
    xkb_mod_mask_t shift = maskOfKey(XKB_KEY_Shift_L);
    if (!shift && shiftIndex != XKB_MOD_INVALID)
        shift = xkb_mod_mask_t(1) << shiftIndex;
    // AltGr is whatever modifier the layout's ISO_Level3_Shift key sets (Mod5 in practice); a
    // keyboard without such a key has no third level to offer.
    const xkb_mod_mask_t levelThree = maskOfKey(XKB_KEY_ISO_Level3_Shift);
    const std::array<std::optional<xkb_mod_mask_t>, 4> masks{
        xkb_mod_mask_t(0), shift ? std::optional(shift) : std::nullopt,
        levelThree ? std::optional(levelThree) : std::nullopt,
        shift && levelThree ? std::optional(shift | levelThree) : std::nullopt};
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!masks[i])
            continue;
        states_[i] = xkb_state_new(keymap_);
        xkb_state_update_mask(states_[i], *masks[i], 0, 0, 0, 0, layout_);
    }
}

XkbKeymap::~XkbKeymap() {
    for (xkb_state* state : states_) {
        if (state)
            xkb_state_unref(state);
    }
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

std::shared_ptr<XkbKeymap> XkbKeymap::fromServer(xcb_connection_t* connection,
                                                 const QSet<std::uint16_t>& ignored) {
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return nullptr;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (!context)
        return nullptr;
    xkb_keymap* keymap =
        xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    xkb_state* state = xkb_x11_state_new_from_device(keymap, connection, device);
    const xkb_layout_index_t layout =
        state ? xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    if (state)
        xkb_state_unref(state);
    return std::shared_ptr<XkbKeymap>(new XkbKeymap(context, keymap, layout, ignored));
}

std::shared_ptr<XkbKeymap> XkbKeymap::fromText(const QByteArray& text, xkb_layout_index_t layout) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (!context)
        return nullptr;
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context, text.constData(), size_t(text.size()),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::shared_ptr<XkbKeymap>(new XkbKeymap(context, keymap, layout, {}));
}

std::shared_ptr<XkbKeymap> XkbKeymap::fromNames(const QString& layout, const QString& variant,
                                                const QString& model) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context)
        return nullptr;
    const QByteArray layoutName = layout.toUtf8();
    const QByteArray variantName = variant.toUtf8();
    const QByteArray modelName = model.toUtf8();
    const xkb_rule_names names{"evdev", modelName.constData(), layoutName.constData(),
                               variantName.isEmpty() ? nullptr : variantName.constData(), nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        xkb_context_unref(context);
        return nullptr;
    }
    return std::shared_ptr<XkbKeymap>(new XkbKeymap(context, keymap, 0, {}));
}

xkb_mod_mask_t XkbKeymap::maskOfKey(xkb_keysym_t keySym) const {
    const std::optional<std::uint16_t> key = keyCodeFor(keySym);
    if (!key)
        return 0;
    xkb_state* state = xkb_state_new(keymap_);
    xkb_state_update_mask(state, 0, 0, 0, 0, 0, layout_);
    xkb_state_update_key(state, *key, XKB_KEY_DOWN);
    const xkb_mod_mask_t mask = xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED);
    xkb_state_unref(state);
    return mask;
}

QList<std::uint16_t> XkbKeymap::keyCodes() const {
    QList<std::uint16_t> codes;
    const xkb_keycode_t min = xkb_keymap_min_keycode(keymap_);
    // X11 key codes are one byte: keys above 255 exist only in compiled keymaps and cannot be
    // pressed through the core protocol.
    const xkb_keycode_t max = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap_), 255);
    for (xkb_keycode_t code = min; code <= max; ++code) {
        if (!ignored_.contains(std::uint16_t(code)))
            codes << std::uint16_t(code);
    }
    return codes;
}

bool XkbKeymap::isKeypadKey(std::uint16_t keyCode) const {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keyCode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, keyCode, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count =
                xkb_keymap_key_get_syms_by_level(keymap_, keyCode, layout, level, &syms);
            for (int i = 0; i < count; ++i) {
                if (isKeypadSym(syms[i]))
                    return true;
            }
        }
    }
    return false;
}

KeyboardLayoutSource::Translation XkbKeymap::translate(std::uint16_t keyCode,
                                                       ModifierState modifiers) const {
    xkb_state* state = states_[std::size_t(modifiers)];
    if (!state || ignored_.contains(keyCode))
        return {};
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keyCode);
    if (sym == XKB_KEY_NoSymbol)
        return {};
    if (isDeadSym(sym))
        return {true, true, {}};
    const std::uint32_t scalar = xkb_keysym_to_utf32(sym);
    if (scalar == 0)
        return {};
    const char32_t text[] = {char32_t(scalar)};
    return {true, false, QString::fromUcs4(text, 1)};
}

std::optional<std::uint16_t> XkbKeymap::keyCodeFor(xkb_keysym_t keySym) const {
    for (std::uint16_t code : keyCodes()) {
        if (baseSym(code) == keySym)
            return code;
    }
    for (std::uint16_t code : keyCodes()) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, code, layout);
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap_, code, layout, level, &syms) == 1 &&
                    syms[0] == keySym)
                    return code;
            }
        }
    }
    return std::nullopt;
}

QList<std::uint16_t> XkbKeymap::keyCodesFor(char32_t character) const {
    return keyCodesForSym(xkb_utf32_to_keysym(character));
}

QList<std::uint16_t> XkbKeymap::keyCodesForSym(xkb_keysym_t keySym) const {
    QList<std::uint16_t> codes;
    for (std::uint16_t code : keyCodes()) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            const xkb_keysym_t* syms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms) == 1 &&
                syms[0] == keySym && !codes.contains(code))
                codes << code;
        }
    }
    return codes;
}

QList<std::uint16_t> XkbKeymap::spareKeyCodes() const {
    QList<std::uint16_t> codes;
    for (std::uint16_t code : keyCodes()) {
        bool empty = true;
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
        for (xkb_layout_index_t layout = 0; empty && layout < layouts; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, code, layout);
            for (xkb_level_index_t level = 0; empty && level < levels; ++level) {
                const xkb_keysym_t* syms = nullptr;
                empty = xkb_keymap_key_get_syms_by_level(keymap_, code, layout, level, &syms) == 0;
            }
        }
        if (empty)
            codes << code;
    }
    return codes;
}

std::uint32_t XkbKeymap::modifierMask(Modifier modifier) const {
    // Control and Shift have fixed core masks; Alt, Super and AltGr are whatever modifier their
    // keys set in this keymap (Mod1, Mod4 and Mod5 in practice).
    switch (modifier) {
    case Modifier::shift:
        return XCB_MOD_MASK_SHIFT;
    case Modifier::control:
        return XCB_MOD_MASK_CONTROL;
    case Modifier::alt:
        return coreModifierMaskOfKey(XKB_KEY_Alt_L);
    case Modifier::super:
        return coreModifierMaskOfKey(XKB_KEY_Super_L);
    case Modifier::levelThree:
        return coreModifierMaskOfKey(XKB_KEY_ISO_Level3_Shift);
    case Modifier::levelFive:
        return coreModifierMaskOfKey(XKB_KEY_ISO_Level5_Shift);
    }
    return 0;
}

std::uint32_t XkbKeymap::numLockMask() const {
    return coreModifierMaskOfKey(XKB_KEY_Num_Lock);
}

xkb_mod_mask_t XkbKeymap::coreModifierMaskOfKey(xkb_keysym_t keySym) const {
    // The first eight modifiers of a keymap read from an X server are its real modifiers, in
    // the order of the core protocol's mask bits.
    return maskOfKey(keySym) & 0xFF;
}

QByteArray XkbKeymap::fingerprint(const QSet<std::uint16_t>& ignored) const {
    QByteArray bytes;
    const auto append = [&bytes](std::uint32_t value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    append(layout_);
    for (std::uint16_t code : keyCodes()) {
        if (ignored.contains(code))
            continue;
        append(code);
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, code, layout);
            append(0xFFFFFFFF);
            for (xkb_level_index_t level = 0; level < levels; ++level) {
                const xkb_keysym_t* syms = nullptr;
                const int count =
                    xkb_keymap_key_get_syms_by_level(keymap_, code, layout, level, &syms);
                for (int i = 0; i < count; ++i)
                    append(syms[i]);
                append(0);
            }
        }
    }
    return bytes;
}

xkb_keysym_t XkbKeymap::baseSym(std::uint16_t keyCode) const {
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_num_layouts_for_key(keymap_, keyCode) == 0)
        return XKB_KEY_NoSymbol;
    const xkb_layout_index_t layout =
        layout_ < xkb_keymap_num_layouts_for_key(keymap_, keyCode) ? layout_ : 0;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keyCode, layout, 0, &syms) != 1)
        return XKB_KEY_NoSymbol;
    return syms[0];
}

} // namespace velquin
