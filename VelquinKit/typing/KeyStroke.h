#pragma once

#include "platform/Modifiers.h"

#include <cstdint>

namespace velquin {

/// A key and the modifiers to hold while it is pressed.
struct KeyStroke {
    /// The key code of the key.
    std::uint16_t keyCode = 0;
    /// None, `Modifier::shift`, `Modifier::levelThree` or both; no other modifier ever occurs.
    Modifiers modifiers;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

} // namespace velquin
