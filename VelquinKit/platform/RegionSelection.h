#pragma once

#include <QRectF>

namespace velquin {

/// A rectangle the user picked on one screen. Global coordinates are Qt's: logical pixels of
/// the virtual desktop, origin at its top-left corner, y growing downwards.
struct RegionSelection {
    /// The picked rectangle, whole logical pixels.
    QRectF rect;
    /// The frame of the screen it was picked on, read when the selection was made.
    QRectF screenFrame;
    /// That screen's device pixels per logical pixel.
    double devicePixelRatio = 1.0;

    friend bool operator==(const RegionSelection&, const RegionSelection&) = default;
};

} // namespace velquin
