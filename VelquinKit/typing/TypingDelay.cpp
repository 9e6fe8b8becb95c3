/*
 * Converts the typing delays to and from their stored names, and to seconds.
 */
#include "TypingDelay.h"

namespace velquin::typingDelay {

QString rawValue(TypingDelay delay) {
    switch (delay) {
    case TypingDelay::immediate:
        return QStringLiteral("immediate");
    case TypingDelay::oneSecond:
        return QStringLiteral("oneSecond");
    case TypingDelay::threeSeconds:
        return QStringLiteral("threeSeconds");
    }
    return {};
}

// Compares with rawValue(), so both directions share one set of names; case matters, and
// "Immediate" gives none.
std::optional<TypingDelay> fromRawValue(const QString& raw) {
    for (TypingDelay delay : allCases) {
        if (rawValue(delay) == raw)
            return delay;
    }
    return std::nullopt;
}

double delaySeconds(TypingDelay delay) {
    switch (delay) {
    case TypingDelay::immediate:
        return 0.3;
    case TypingDelay::oneSecond:
        return 1.0;
    case TypingDelay::threeSeconds:
        return 3.0;
    }
    // Reached only by a value outside the enumeration, which waits one second.
    return 1.0;
}

} // namespace velquin::typingDelay
