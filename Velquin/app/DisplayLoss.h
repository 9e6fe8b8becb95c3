#pragma once

#include "app/SessionProbe.h"

namespace velquin {

/// The exit status of a Velquin whose display went away (the X server or the Wayland compositor
/// ended while it ran), as the manual page lists it.
constexpr int displayGoneStatus = 3;

/// From now on, when Velquin ends because its display went away (Qt's platform plugin ends the
/// program then, with a status of its own that differs from one Qt release to the next), it
/// says so on its standard error and ends with `displayGoneStatus`. Once, before the
/// application object exists.
void watchForDisplayLoss(SessionKind kind);

} // namespace velquin
