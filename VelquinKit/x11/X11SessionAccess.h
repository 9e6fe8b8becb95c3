#pragma once

#include "platform/SessionAccess.h"

namespace velquin {

/// Asks the X server of $DISPLAY, over a connection of its own for each question.
///
/// On a Wayland session both answers are no: keys injected into Xwayland reach only X11 windows,
/// and its root window shows none of the Wayland ones.
class X11SessionAccess final : public SessionAccess {
public:
    bool inputInjectionAvailable() override;
    bool screenReadable() override;

    static bool isWaylandSession();
};

} // namespace velquin
