#pragma once

#include <cstdint>

namespace velquin {

/// A key and the modifiers to hold while it is pressed.
struct KeyStroke {
    /// Modifier flags a stroke may carry.
    static constexpr std::uint64_t shiftFlag = 0x20000;
    /// The third-level modifier (AltGr), the key that reaches the symbols printed on the right of a
    /// key cap.
    static constexpr std::uint64_t optionFlag = 0x80000;

    /// The X key code of the key.
    std::uint16_t keyCode = 0;
    /// 0, `shiftFlag`, `optionFlag` or both; no other bit ever occurs.
    std::uint64_t flags = 0;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

} // namespace velquin
