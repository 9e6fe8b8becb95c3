#pragma once

#include <QString>
#include <array>
#include <optional>

namespace velquin {

/// The wait before the first character of a typing run started from the menu.
enum class TypingDelay { immediate, oneSecond, threeSeconds };

namespace typingDelay {
/// Every case, in declaration order.
inline constexpr std::array<TypingDelay, 3> allCases{TypingDelay::immediate, TypingDelay::oneSecond,
                                                     TypingDelay::threeSeconds};
/// The stored form of a case ("immediate", "oneSecond", "threeSeconds").
QString rawValue(TypingDelay delay);
/// The case with that stored form, or none for anything else.
std::optional<TypingDelay> fromRawValue(const QString& raw);
/// Seconds to wait; "immediate" still leaves 0.3 s to let go of the keys.
double delaySeconds(TypingDelay delay);
} // namespace typingDelay

} // namespace velquin
