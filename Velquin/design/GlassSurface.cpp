#include "GlassSurface.h"

#include "Appearance.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace velquin {

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                 const QPointF& offset) {
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    if (radius <= 0.01) {
        painter.fillPath(shape, color);
        painter.restore();
        return;
    }
    // Rings of growing width, each faint: together they fade out over the radius.
    const int steps = std::clamp(int(radius), 3, 8);
    QColor ring = color;
    ring.setAlphaF(color.alphaF() / float(steps));
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= steps; ++i) {
        painter.setPen(
            QPen(ring, 2.0 * radius * i / steps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(shape);
    }
    painter.restore();
}

void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                  double width) {
    const double half = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brush, width));
    painter.drawPath(
        roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
    painter.restore();
}

void paintFaded(QPainter& painter, const QWidget* widget, double opacity,
                const std::function<void(QPainter&)>& draw) {
    if (opacity >= 1.0) {
        draw(painter);
        return;
    }
    const qreal ratio = widget->devicePixelRatioF();
    QImage layer(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        draw(layerPainter);
    }
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

void paintGlassSurface(QPainter& painter, const QRectF& rect, double radius,
                       const std::optional<QColor>& tint, double tintOpacity) {
    const QPainterPath shape = roundedRect(rect, radius);
    paintShadow(painter, shape, QColor(0, 0, 0, 15), 6, QPointF(0, 2));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = Appearance::shared().isDark();
    // Without a live material: the appearance's own colour, translucent over the backdrop.
    painter.fillPath(shape, dark ? QColor(42, 40, 60, 150) : QColor(255, 255, 255, 150));
    if (tint) {
        QColor tinted = *tint;
        tinted.setAlphaF(float(std::clamp(tintOpacity, 0.0, 1.0) * tint->alphaF()));
        painter.fillPath(shape, tinted);
    }
    painter.restore();
    strokeInside(painter, rect, radius, QColor(255, 255, 255, 89), 0.8);
}

} // namespace velquin
