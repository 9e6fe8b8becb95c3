#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace velquin {

/// Where a new window goes: centred in `available` (the screen's area free of panels), its frame
/// included, at its preferred size, or smaller down to its minimum where the area is smaller,
/// and never with its title bar above the area.
namespace windowPlacement {

/// Room the window manager's frame takes around a window before it is shown, when it cannot be
/// asked yet: a title bar above, thin borders elsewhere.
inline constexpr QMargins assumedFrame{4, 40, 4, 4};

/// The window's own geometry (inside its frame) in `available`.
QRect fit(QSize preferred, QSize minimum, const QRect& available,
          const QMargins& frame = assumedFrame);

/// The available area of the screen under the pointer (else the primary screen's).
QRect availableAtPointer();

/// Sizes and moves the new top-level `window` as `fit` says on the screen under the pointer, and
/// lowers its minimum size to what fits there.
void placeAtPointer(QWidget* window, QSize preferred, QSize minimum);

} // namespace windowPlacement

} // namespace velquin
