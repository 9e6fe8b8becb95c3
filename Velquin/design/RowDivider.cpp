/*
 * Fills a line one pixel high from x = 32, a 22 chip plus a gap of 10, to the right edge, and
 * repaints when the appearance changes.
 */
#include "design/RowDivider.h"

#include "design/Appearance.h"

#include <QPainter>

namespace velquin {

RowDivider::RowDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void RowDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(QRect(32, 0, width() - 32, 1), Appearance::shared().primary(0.07));
}

} // namespace velquin
