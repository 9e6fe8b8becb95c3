#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <cstdint>
#include <optional>

namespace velquin {

/// A keyboard layout of Velquin's own for a virtual keyboard: one key per character to type, each
/// producing that character without any modifier, plus Shift, Return and Tab. The compositor hands
/// it to the focused application with the keys, so that any character types whatever layout the
/// user has. Key codes are XKB key codes (evdev + 8) and stay below 256, which X11 applications
/// under Xwayland need.
class VirtualKeymap {
public:
    static constexpr std::uint16_t shiftKey = 9;
    static constexpr std::uint16_t returnKey = 10;
    static constexpr std::uint16_t tabKey = 11;
    static constexpr std::uint16_t firstCharacterKey = 12;
    /// How many characters one keymap holds.
    static constexpr int capacity = 255 - firstCharacterKey + 1;

    /// A keymap for the first `capacity` distinct characters of `characters`.
    explicit VirtualKeymap(const QList<char32_t>& characters = {});

    /// The keymap in XKB's text format, with nothing to include: the application compiling it
    /// needs no layout files.
    QByteArray text() const;
    /// The key that types `character`, if this keymap has one.
    std::optional<std::uint16_t> keyCode(char32_t character) const;
    int size() const { return int(keysyms_.size()); }

private:
    QList<std::uint32_t> keysyms_;
    QHash<char32_t, std::uint16_t> keys_;
};

/// A sealed memory file holding a keymap's text and its terminating zero, as compositors map
/// keymaps; -1 when none could be made. Its size is `text.size() + 1`; the caller closes it.
int keymapFile(const QByteArray& text);

} // namespace velquin
