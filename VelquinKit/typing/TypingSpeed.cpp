#include "TypingSpeed.h"

namespace velquin::typingSpeed {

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
