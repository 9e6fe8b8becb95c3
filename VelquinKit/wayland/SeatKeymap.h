#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct xkb_keymap;

namespace velquin {

/// The keysyms the keys of a keymap produce, at any level: what a desktop can type when it is
/// told a keysym (it looks the keysym up on its keys, and drops it when none produces it).
class SeatKeymap {
public:
    /// The keymap in XKB's text form, with the index of the layout in use, or every layout when
    /// none is given. Produces nothing when the text is not a keymap.
    explicit SeatKeymap(const QByteArray& keymapText,
                        std::optional<std::uint32_t> layout = std::nullopt);
    /// The same for a keymap compiled already.
    SeatKeymap(xkb_keymap* keymap, std::optional<std::uint32_t> layout);
    /// No keymap: produces nothing.
    SeatKeymap() = default;

    bool empty() const { return keysyms_.isEmpty(); }
    /// Whether a key produces `keysym`, at any level.
    bool produces(std::uint32_t keysym) const { return keysyms_.contains(keysym); }

    /// The characters of `text` no key produces, each once, in the order they first come, given
    /// the keysym each is sent as. Tab and the line ends (typed as keys of their own), other
    /// control characters and characters without a keysym (never typed) are left out.
    QString lacking(const QString& text,
                    const std::function<std::uint32_t(char32_t)>& keysymOf) const;

private:
    QSet<std::uint32_t> keysyms_;
};

} // namespace velquin
