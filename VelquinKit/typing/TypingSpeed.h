#pragma once

#include <QString>
#include <array>
#include <optional>

namespace velquin {

/// How fast a typing run goes: the pause after each typed character.
enum class TypingSpeed { fast, normal, slow };

namespace typingSpeed {
/// Every case, in declaration order.
inline constexpr std::array<TypingSpeed, 3> allCases{TypingSpeed::fast, TypingSpeed::normal,
                                                     TypingSpeed::slow};
/// The stored form of a case ("fast", "normal", "slow").
QString rawValue(TypingSpeed speed);
/// The case with that stored form, or none for anything else.
std::optional<TypingSpeed> fromRawValue(const QString& raw);
/// Seconds the typer pauses after each character.
double characterInterval(TypingSpeed speed);
} // namespace typingSpeed

} // namespace velquin
