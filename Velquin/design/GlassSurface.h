#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace velquin {

/// A rounded rectangle (a capsule when the radius is half the height), the shape every surface,
/// chip and button of the design is made of.
QPainterPath roundedRect(const QRectF& rect, double radius);

/// A soft shadow of `shape` in `color`, spread over `radius`, moved by `offset`; a hard one when
/// the radius is 0.
void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                 const QPointF& offset);
/// The same for `roundedRect(rect, cornerRadius)` (a capsule, a circle), drawn faster.
void paintShadow(QPainter& painter, const QRectF& rect, double cornerRadius, const QColor& color,
                 double radius, const QPointF& offset);

/// An outline drawn inside `rect`'s rounded rectangle, `width` wide.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                  double width);

/// Paints a whole widget through `draw` at `opacity`, as one layer: where its parts overlap they
/// are not added up (a disabled control is its enabled look at half strength).
void paintFaded(QPainter& painter, const QWidget* widget, double opacity,
                const std::function<void(QPainter&)>& draw);

/// The glass backing of a surface: a translucent fill of the appearance over what lies behind,
/// the tint (if any) at `tintOpacity`, a white rim at 35 %, 0.8 wide, and a soft shadow of black
/// at 6 %, radius 6, 2 down.
void paintGlassSurface(QPainter& painter, const QRectF& rect, double radius,
                       const std::optional<QColor>& tint = std::nullopt, double tintOpacity = 0);

} // namespace velquin
