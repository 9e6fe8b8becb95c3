#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

namespace velquin {

/// The pixels on the screen. Safe to call from any thread.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    /// The frames of the displays, in device pixels of the whole screen, in the system's order;
    /// none when they cannot be listed.
    virtual std::optional<QList<QRect>> displays() = 0;
    /// The pixels of a rectangle of the whole screen, never with the mouse pointer; parts outside
    /// the screen are black. None when the screen cannot be read.
    virtual std::optional<QImage> capture(const QRect& pixels) = 0;
};

} // namespace velquin
