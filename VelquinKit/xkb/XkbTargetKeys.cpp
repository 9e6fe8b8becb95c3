#include "xkb/XkbTargetKeys.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

template <typename T, void (*Release)(T*)> struct Releaser {
    void operator()(T* object) const { Release(object); }
};
using Context = std::unique_ptr<xkb_context, Releaser<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Releaser<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Releaser<xkb_state, xkb_state_unref>>;
using ComposeTable =
    std::unique_ptr<xkb_compose_table, Releaser<xkb_compose_table, xkb_compose_table_unref>>;
using ComposeState =
    std::unique_ptr<xkb_compose_state, Releaser<xkb_compose_state, xkb_compose_state_unref>>;

/// X11 key codes are one byte: keys above 255 cannot be pressed through the core protocol.
constexpr xkb_keycode_t highestKeyCode = 255;

/// Keys of the evdev keymap that no keyboard has (they hold modifiers for other keys' sake): a
/// guest's keyboard would not know them.
bool isVirtualKey(xkb_keycode_t code) {
    return code == 92 || (code >= 203 && code <= 207);
}

bool isKeypadSym(xkb_keysym_t sym) {
    return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal;
}

bool isDeadSym(xkb_keysym_t sym) {
    char name[64];
    return xkb_keysym_get_name(sym, name, sizeof name) > 0 && qstrncmp(name, "dead_", 5) == 0;
}

/// A character a key may stand for: no control, no surrogate.
bool isTypable(char32_t point) {
    return point >= 0x20 && point != 0x7F && !(point >= 0x80 && point <= 0x9F) &&
           !(point >= 0xD800 && point <= 0xDFFF) && point <= 0x10FFFF;
}

class Builder {
public:
    explicit Builder(xkb_keymap* keymap) : keymap_(keymap) {}

    TargetKeys build(TargetKeys keys, xkb_context* context) {
        keys.shiftKey = keyOf({XKB_KEY_Shift_L, XKB_KEY_Shift_R}, {50});
        // AltGr where a PC keyboard has it; Neo-like layouts put the fifth level there.
        keys.levelThreeKey = keyOf({XKB_KEY_ISO_Level3_Shift}, {108});
        keys.levelFiveKey = keyOf({XKB_KEY_ISO_Level5_Shift}, {});
        keys.returnKey = keyOf({XKB_KEY_Return}, {36});
        keys.tabKey = keyOf({XKB_KEY_Tab}, {23});

        const auto mask = [this](std::uint16_t key) { return key ? maskOfKey(key) : 0; };
        const std::array<std::pair<Modifier, xkb_mod_mask_t>, 3> held{
            std::pair{Modifier::shift, mask(keys.shiftKey)},
            std::pair{Modifier::levelThree, mask(keys.levelThreeKey)},
            std::pair{Modifier::levelFive, mask(keys.levelFiveKey)}};
        // None, Shift, AltGr, Shift+AltGr, then the fifth level with the same: fewer and plainer
        // modifiers first.
        for (const unsigned combination : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
            Modifiers modifiers;
            xkb_mod_mask_t combined = 0;
            bool possible = true;
            for (std::size_t i = 0; i < held.size(); ++i) {
                if (!(combination & (1u << i)))
                    continue;
                possible = possible && held[i].second != 0;
                modifiers |= held[i].first;
                combined |= held[i].second;
            }
            if (possible)
                collect(keys, modifiers, combined);
        }
        compose(keys, context);
        return keys;
    }

private:
    /// The first of `preferred` that gives one of `syms` on its first level, else the lowest key
    /// that does; 0 when none does.
    std::uint16_t keyOf(std::initializer_list<xkb_keysym_t> syms,
                        std::initializer_list<std::uint16_t> preferred) const {
        const auto gives = [&](xkb_keycode_t code) {
            const xkb_keysym_t* found = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &found);
            return count == 1 && std::find(syms.begin(), syms.end(), found[0]) != syms.end();
        };
        for (const std::uint16_t code : preferred)
            if (gives(code))
                return code;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= lastKeyCode(); ++code)
            if (!isVirtualKey(code) && gives(code))
                return std::uint16_t(code);
        return 0;
    }

    xkb_keycode_t lastKeyCode() const {
        return std::min(xkb_keymap_max_keycode(keymap_), highestKeyCode);
    }

    xkb_mod_mask_t maskOfKey(std::uint16_t key) const {
        const State state(xkb_state_new(keymap_));
        xkb_state_update_key(state.get(), key, XKB_KEY_DOWN);
        return xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
    }

    /// A key of the numeric keypad: its first level already is the keypad's.
    bool isKeypadKey(xkb_keycode_t code) const {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &syms);
        return count > 0 && isKeypadSym(syms[0]);
    }

    /// What every key gives under `mask`, first found first.
    void collect(TargetKeys& keys, Modifiers modifiers, xkb_mod_mask_t mask) {
        const State state(xkb_state_new(keymap_));
        xkb_state_update_mask(state.get(), mask, 0, 0, 0, 0, 0);
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= lastKeyCode(); ++code) {
            if (isVirtualKey(code) || isKeypadKey(code))
                continue;
            const xkb_keysym_t sym = xkb_state_key_get_one_sym(state.get(), code);
            // What a keypad symbol types depends on the guest's Num Lock (Neo has a keypad on
            // its letters' fourth level).
            if (sym == XKB_KEY_NoSymbol || isKeypadSym(sym))
                continue;
            const KeyStroke stroke{std::uint16_t(code), modifiers};
            if (isDeadSym(sym)) {
                if (std::none_of(dead_.cbegin(), dead_.cend(),
                                 [sym](const auto& known) { return known.first == sym; }))
                    dead_.append({sym, stroke});
                continue;
            }
            const char32_t point = xkb_keysym_to_utf32(sym);
            if (!isTypable(point))
                continue;
            if (!keys.strokes.contains(point))
                keys.strokes.insert(point, {stroke});
            if (std::none_of(bases_.cbegin(), bases_.cend(),
                             [sym](const auto& known) { return known.first == sym; }))
                bases_.append({sym, stroke});
        }
    }

    /// What the dead keys give with the keys that follow them, as the usual composition rules
    /// have it, for the characters no key gives by itself.
    void compose(TargetKeys& keys, xkb_context* context) const {
        if (dead_.isEmpty())
            return;
        const ComposeTable table(xkb_compose_table_new_from_locale(context, "en_US.UTF-8",
                                                                   XKB_COMPOSE_COMPILE_NO_FLAGS));
        if (!table)
            return;
        const ComposeState state(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
        for (const auto& [deadSym, deadStroke] : dead_) {
            for (const auto& [baseSym, baseStroke] : bases_) {
                xkb_compose_state_reset(state.get());
                xkb_compose_state_feed(state.get(), deadSym);
                xkb_compose_state_feed(state.get(), baseSym);
                if (xkb_compose_state_get_status(state.get()) != XKB_COMPOSE_COMPOSED)
                    continue;
                char utf8[64];
                const int length = xkb_compose_state_get_utf8(state.get(), utf8, sizeof utf8);
                if (length <= 0 || length >= int(sizeof utf8))
                    continue;
                const QList<uint> points = QString::fromUtf8(utf8, length)
                                               .normalized(QString::NormalizationForm_C)
                                               .toUcs4();
                if (points.size() != 1 || !isTypable(points.first()) ||
                    keys.strokes.contains(points.first()))
                    continue;
                keys.strokes.insert(points.first(), {deadStroke, baseStroke});
            }
        }
    }

    xkb_keymap* keymap_;
    QList<std::pair<xkb_keysym_t, KeyStroke>> dead_;
    QList<std::pair<xkb_keysym_t, KeyStroke>> bases_;
};

} // namespace

std::optional<TargetKeys> XkbTargetKeys::compile(const QString& layout, const QString& variant) {
    // The guest's keyboard, not this session's: no name from the environment counts.
    const Context context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context || layout.isEmpty())
        return std::nullopt;
    // A name this system does not have is an answer here, not an error to print.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const QByteArray layoutName = layout.toUtf8();
    const QByteArray variantName = variant.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", layoutName.constData(),
                               variantName.isEmpty() ? nullptr : variantName.constData(), nullptr};
    const Keymap keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return std::nullopt;
    TargetKeys keys;
    keys.layout = variant.isEmpty() ? layout : QStringLiteral("%1(%2)").arg(layout, variant);
    if (char* text = xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1)) {
        keys.keymap = QByteArray(text);
        std::free(text);
    }
    return Builder(keymap.get()).build(std::move(keys), context.get());
}

} // namespace velquin
