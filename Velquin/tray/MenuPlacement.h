#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace velquin::menuPlacement {

/// The edge of the screen a panel holding `anchor` stands on: the one outside the free area
/// (`available`, the screen without its panels) that the anchor lies beyond, or, for a panel that
/// reserves no room, the edge of `screen` nearest to it.
enum class Edge { top, bottom, left, right };
Edge panelEdge(const QRect& anchor, const QRect& screen, const QRect& available);

/// Where a menu of `size` opens for a tray icon at `anchor` (the icon's rectangle, or the point a
/// panel gave): beside the anchor on the side away from the panel, never over the panel, and
/// wholly on the screen.
QPoint position(const QRect& anchor, const QSize& size, const QRect& screen,
                const QRect& available);

/// Whether the panel is dark at `anchor` (an icon's slot) in `picture` (what the screen shows
/// there): the median lightness of the pixels on a ring just inside the slot's edge, which the
/// icon, drawn smaller in the middle, does not cover. None for a picture that holds none of them.
std::optional<bool> darkAround(const QImage& picture, const QRect& anchor);

} // namespace velquin::menuPlacement
