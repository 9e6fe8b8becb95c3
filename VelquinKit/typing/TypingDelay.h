#pragma once

#include "platform/EnumTable.h"

namespace velquin {

/// The wait before the first character of a typing run started from the menu.
enum class TypingDelay { immediate, oneSecond, threeSeconds };

namespace typingDelay {
/// The cases in their order, stored as "immediate", "oneSecond" and "threeSeconds".
inline constexpr EnumTable<TypingDelay, 3> table{{{{TypingDelay::immediate, "immediate"},
                                                   {TypingDelay::oneSecond, "oneSecond"},
                                                   {TypingDelay::threeSeconds, "threeSeconds"}}}};
inline constexpr std::array<TypingDelay, 3> all = table.all();
inline QString key(TypingDelay delay) {
    return table.key(delay);
}
inline std::optional<TypingDelay> fromKey(const QString& key) {
    return table.fromKey(key);
}
/// Seconds to wait; "immediate" still leaves 0.3 s to let go of the keys.
double delaySeconds(TypingDelay delay);
} // namespace typingDelay

} // namespace velquin
