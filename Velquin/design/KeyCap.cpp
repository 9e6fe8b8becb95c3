#include "KeyCap.h"

#include "Appearance.h"
#include "DesignAccessibility.h"
#include "GlassSurface.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velquin {

KeyCap::KeyCap(QString key, QWidget* parent) : QWidget(parent), key_(std::move(key)) {
    installDesignAccessibility();
    setAccessibleName(key_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

QSize KeyCap::sizeHint() const {
    const QFontMetricsF metrics(uiFont(12, QFont::DemiBold));
    const double width = std::max(24.0, metrics.horizontalAdvance(key_) + 8);
    // Two more pixels below for the cap's lower edge.
    return QSize(int(std::ceil(width)), 22 + 2);
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance& appearance = Appearance::shared();
    const QRectF cap(0, 0, width(), 22);
    const QPainterPath shape = roundedRect(cap, 6);
    paintShadow(painter, shape, QColor(0, 0, 0, 31), 0, QPointF(0, 1.5));
    painter.fillPath(shape, appearance.isDark() ? QColor(255, 255, 255, 31) : QColor(Qt::white));
    strokeInside(painter, cap, 6, appearance.primary(0.12), 0.8);
    painter.setFont(uiFont(12, QFont::DemiBold));
    painter.setPen(appearance.primary());
    painter.drawText(cap, Qt::AlignCenter, key_);
}

} // namespace velquin
