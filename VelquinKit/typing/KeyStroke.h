#pragma once

#include "platform/Modifiers.h"

#include <cstdint>

namespace velquin {

/// A key and the modifiers to hold while it is pressed.
struct KeyStroke {
    /// The key code of the key.
    std::uint16_t keyCode = 0;
    /// Any of `Modifier::shift`, `Modifier::levelThree` and `Modifier::levelFive`; no other
    /// modifier ever occurs (the fifth level only on the receiving window's layout).
    Modifiers modifiers;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

} // namespace velquin
