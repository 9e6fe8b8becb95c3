#pragma once

#include "platform/FocusedWindow.h"

namespace velquin {

/// The focused window of the X11 session: the window manager's active window (_NET_ACTIVE_WINDOW),
/// else the window the server gives the focus to, or the nearest of its ancestors an
/// application named (WM_CLASS). Each call speaks to the server on a connection of its own.
class X11FocusedWindow final : public FocusedWindow {
public:
    QStringList windowClass() override;
};

} // namespace velquin
