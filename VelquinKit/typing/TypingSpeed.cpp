/*
 * Converts the typing speeds to and from their stored names, and to the interval between
 * characters.
 */
#include "TypingSpeed.h"

namespace velquin::typingSpeed {

QString rawValue(TypingSpeed speed) {
    switch (speed) {
    case TypingSpeed::fast:
        return QStringLiteral("fast");
    case TypingSpeed::normal:
        return QStringLiteral("normal");
    case TypingSpeed::slow:
        return QStringLiteral("slow");
    }
    return {};
}

std::optional<TypingSpeed> fromRawValue(const QString& raw) {
    for (TypingSpeed speed : allCases) {
        if (rawValue(speed) == raw)
            return speed;
    }
    return std::nullopt;
}

// At normal speed 100 characters take about 2 s (100 × 0.02); a value outside the enumeration gets
// that pace too.
double characterInterval(TypingSpeed speed) {
    switch (speed) {
    case TypingSpeed::fast:
        return 0.005;
    case TypingSpeed::normal:
        return 0.02;
    case TypingSpeed::slow:
        return 0.06;
    }
    return 0.02;
}

} // namespace velquin::typingSpeed
