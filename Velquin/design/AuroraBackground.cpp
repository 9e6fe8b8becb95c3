/*
 * Paints the window backdrop: a corner-to-corner gradient, then two radial glows over it. The
 * static paint does the drawing for any painter, while the widget runs it through its cache, keyed
 * by the appearance, and repaints when that changes.
 */
#include "AuroraBackground.h"

#include "Appearance.h"
#include "Palette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

namespace velquin {

AuroraBackground::AuroraBackground(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background first, so the painting has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void AuroraBackground::paint(QPainter& painter, const QRectF& rect, bool dark) {
    const std::array<QColor, 9> colors = auroraColors(dark);
    QLinearGradient diagonal(rect.topLeft(), rect.bottomRight());
    diagonal.setColorAt(0, colors[0]);
    diagonal.setColorAt(0.5, colors[4]);
    diagonal.setColorAt(1, colors[8]);
    painter.fillRect(rect, diagonal);
    const auto glow = [&](const QPointF& center, const QColor& color, double radius) {
        QRadialGradient gradient(center, radius);
        // Fades to the same colour at zero alpha, so that the glow keeps its hue to the edge. The
        // radii are fixed and do not grow with the window.
        QColor clear = color;
        clear.setAlpha(0);
        gradient.setColorAt(0, color);
        gradient.setColorAt(1, clear);
        painter.fillRect(rect, gradient);
    };
    glow(rect.topRight(), colors[2], 520);
    glow(rect.bottomLeft(), colors[6], 480);
}

void AuroraBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool dark = Appearance::shared().isDark();
    cache_.paint(painter, QRectF(rect()), QString::number(dark),
                 [this, dark](QPainter& cached) { paint(cached, QRectF(rect()), dark); });
}

} // namespace velquin
