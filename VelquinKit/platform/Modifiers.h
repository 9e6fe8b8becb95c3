#pragma once

#include <QFlags>
#include <cstdint>

namespace velquin {

/// The modifier keys, as the core sees them; the adapters translate them to the session's own.
enum class Modifier : std::uint8_t {
    shift = 1 << 0,
    control = 1 << 1,
    alt = 1 << 2,
    super = 1 << 3,
    /// AltGr: the key that reaches the symbols printed on the right of a key cap.
    levelThree = 1 << 4,
    /// The fifth level some layouts have (Neo, Bone, KOY), on a key of their own.
    levelFive = 1 << 5,
};
Q_DECLARE_FLAGS(Modifiers, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(Modifiers)

} // namespace velquin
