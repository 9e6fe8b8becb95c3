#pragma once

#include "platform/ScreenSource.h"

namespace velquin {

/// The X server's root window. Displays are the server's monitors (RandR), or the whole root
/// window when it lists none. Each call opens its own connection, so any thread may call.
class X11ScreenSource : public ScreenSource {
public:
    std::optional<QList<QRect>> displays() override;
    /// Only the part of the rectangle that lies on the root window is read.
    std::optional<QImage> capture(const QRect& pixels) override;
};

} // namespace velquin
