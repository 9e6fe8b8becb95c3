#pragma once

#include "platform/RegionSelection.h"

#include <QImage>
#include <QRect>
#include <variant>

namespace velquin {

class ScreenSource;

/// Reads the part of the screen a selection covers, at the screen's full pixel density.
namespace ScreenGrabber {

enum class Failure {
    noDisplay,           ///< no display is listed at all
    captureFailed,       ///< the screen could not be read
    displaysUnavailable, ///< the displays could not be listed
};

/// Where on the displays a selection lies: the display chosen and the device pixels to read.
struct Placement {
    QRect display;
    /// Device pixels of the whole screen, from the selection's screen's position; its size is
    /// the selection's size times the scale, truncated.
    QRect pixels;
};

/// The display whose left edge and size (in device pixels) match the selection's screen, else
/// the first one; and the device pixels the selection covers on the selection's own screen.
/// No display gives none.
std::optional<Placement> place(const RegionSelection& selection, const QList<QRect>& displays);

/// The image of the selection, or why there is none. Blocks; call it off the main thread.
std::variant<QImage, Failure> grab(const RegionSelection& selection, ScreenSource& source);

} // namespace ScreenGrabber

} // namespace velquin
