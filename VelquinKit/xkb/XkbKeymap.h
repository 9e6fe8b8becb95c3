#pragma once

#include "platform/KeyboardLayout.h"

#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

/// One XKB keymap and the layout (group) in effect, answering what each key produces.
///
/// Made from the X server's core keyboard, or compiled by xkbcommon from layout names without any
/// server. Not thread-safe: one thread at a time.
class XkbKeymap final : public KeyboardLayoutSource {
public:
    ~XkbKeymap() override;

    /// The keymap of the server's core keyboard, at its current group. `ignored` names key codes
    /// that are to be left out (keys bound for a moment by the typer).
    static std::shared_ptr<XkbKeymap> fromServer(xcb_connection_t* connection,
                                                 const QSet<std::uint16_t>& ignored = {});
    /// A keymap in XKB's text form (as Wayland compositors send it), at `layout`.
    static std::shared_ptr<XkbKeymap> fromText(const QByteArray& text,
                                               xkb_layout_index_t layout = 0);
    /// A keymap compiled from RMLVO names ("us", "de" with variant "nodeadkeys", ...).
    static std::shared_ptr<XkbKeymap> fromNames(const QString& layout, const QString& variant = {},
                                                const QString& model = QStringLiteral("pc105"));

    QList<std::uint16_t> keyCodes() const override;
    bool isKeypadKey(std::uint16_t keyCode) const override;
    Translation translate(std::uint16_t keyCode, ModifierState modifiers) const override;
    /// Every key that produces the character's keysym on its first level in any layout.
    QList<std::uint16_t> keyCodesFor(char32_t character) const override;
    /// Core X modifier masks (ShiftMask, Mod1Mask, ...).
    std::uint32_t modifierMask(Modifier modifier) const override;
    std::uint32_t numLockMask() const override;

    /// The first key that produces `keySym` without modifiers in the current layout, else on any
    /// level of any layout.
    std::optional<std::uint16_t> keyCodeFor(xkb_keysym_t keySym) const;
    /// Every key that produces `keySym` on its first level in any layout.
    QList<std::uint16_t> keyCodesForSym(xkb_keysym_t keySym) const;
    /// Keys with no symbol at all: free to bind for a moment.
    QList<std::uint16_t> spareKeyCodes() const;
    /// The core X modifier mask (ShiftMask, Mod2Mask, ...) that holding the key of `keySym` sets.
    xkb_mod_mask_t coreModifierMaskOfKey(xkb_keysym_t keySym) const;
    /// The symbol a key produces without modifiers in the current layout.
    xkb_keysym_t baseSym(std::uint16_t keyCode) const;

    /// What every key produces on every level, and the layout in effect: equal fingerprints
    /// are the same layout for typing.
    /// Keys in `ignored` are left out.
    QByteArray fingerprint(const QSet<std::uint16_t>& ignored = {}) const;

    xkb_keymap* keymap() const { return keymap_; }
    /// How many layouts (groups) the keymap holds.
    xkb_layout_index_t layoutCount() const { return xkb_keymap_num_layouts(keymap_); }

private:
    XkbKeymap(xkb_context* context, xkb_keymap* keymap, xkb_layout_index_t layout,
              QSet<std::uint16_t> ignored);
    xkb_mod_mask_t maskOfKey(xkb_keysym_t keySym) const;

    xkb_context* context_;
    xkb_keymap* keymap_;
    xkb_layout_index_t layout_;
    QSet<std::uint16_t> ignored_;
    /// One state per modifier combination, in the order of `ModifierState`; empty where the
    /// keyboard has no key to produce that combination.
    std::array<xkb_state*, 4> states_{};
};

} // namespace velquin
