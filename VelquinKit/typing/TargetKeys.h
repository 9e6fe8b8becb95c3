#pragma once

#include "typing/KeyStroke.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace velquin {

/// The keys of the layout a receiving window reads them with (a virtual machine's guest, a remote
/// console's far end), when it differs from this computer's: which key codes, with which of that
/// layout's modifiers, type each character there. Such a window takes key codes and looks them up
/// on its own layout, so nothing of this computer's keymap counts, and nothing of it is changed.
///
/// A plain value, made once for a layout and read from any thread.
struct TargetKeys {
    /// The layout as users write it: "fr", "de(nodeadkeys)".
    QString layout;
    /// The strokes that type each character, in order: one, or a dead key and what it combines
    /// with. Characters are single code points in NFC.
    QHash<char32_t, QList<KeyStroke>> strokes;
    /// The keys that hold the modifiers on that layout; 0 where it has none.
    std::uint16_t shiftKey = 0;
    std::uint16_t levelThreeKey = 0;
    std::uint16_t levelFiveKey = 0;
    std::uint16_t returnKey = 0;
    std::uint16_t tabKey = 0;
    /// The whole keymap in XKB's text form, for what sends a keymap with its keys.
    QByteArray keymap;

    /// The strokes that type one user-perceived character: the character as written in NFC, else
    /// code point by code point in NFD (a letter, then the combining marks the layout has keys
    /// for). None when the layout cannot type it.
    std::optional<QList<KeyStroke>> strokesFor(QStringView character) const;
    /// The key that holds `modifier` on that layout, if it has one.
    std::optional<std::uint16_t> modifierKey(Modifier modifier) const;
    /// The characters of `text` the layout cannot type, each once, in the order they first come.
    /// Control characters are left out, as the typer leaves them out (tab and line breaks have
    /// keys of their own).
    QStringList lacking(const QString& text) const;
};

} // namespace velquin
