#include "TypingDelay.h"

namespace velquin::typingDelay {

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
