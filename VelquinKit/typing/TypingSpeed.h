#pragma once

#include "platform/EnumTable.h"

namespace velquin {

/// How fast a typing run goes: the pause after each typed character.
enum class TypingSpeed { fast, normal, slow };

namespace typingSpeed {
/// The cases in their order, stored as "fast", "normal" and "slow".
inline constexpr EnumTable<TypingSpeed, 3> table{
    {{{TypingSpeed::fast, "fast"}, {TypingSpeed::normal, "normal"}, {TypingSpeed::slow, "slow"}}}};
inline constexpr std::array<TypingSpeed, 3> all = table.all();
inline QString key(TypingSpeed speed) {
    return table.key(speed);
}
inline std::optional<TypingSpeed> fromKey(const QString& key) {
    return table.fromKey(key);
}
/// Seconds the typer pauses after each character.
double characterInterval(TypingSpeed speed);
} // namespace typingSpeed

} // namespace velquin
