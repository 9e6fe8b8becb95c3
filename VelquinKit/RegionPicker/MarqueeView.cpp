/*
 * Turns a left-button drag into a rectangle and paints it over the dimmed screen. pressAt sets the
 * start point, dragTo rebuilds the rectangle from it, and releaseAt either reports the result
 * through onSelected or clears it. start_ holds a value only during a drag, and current_ decides
 * whether paintEvent draws the rectangle or the hint.
 */
#include "RegionPicker/MarqueeView.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velquin {

MarqueeView::MarqueeView(const QRectF& frame, std::optional<QString> hint, QImage snapshot,
                         QWidget* parent)
    : QWidget(parent), hint_(std::move(hint)), snapshot_(std::move(snapshot)) {
    // Only the frame's size is used, with fractions cut off; its position is ignored because view
    // coordinates start at 0, 0.
    setGeometry(QRect(0, 0, int(frame.width()), int(frame.height())));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarqueeView::pressAt(const QPointF& position) {
    if (QWidget* panel = window()) {
        panel->activateWindow();
    }
    start_ = position;
    current_ = QRectF();
    update();
}

void MarqueeView::dragTo(const QPointF& p) {
    if (!start_)
        return;
    // Keeps width and height positive whichever way the drag goes: a press at 50, 40 dragged to
    // 20, 70 gives left 20, top 40, and 30 by 30.
    current_ = QRectF(std::min(p.x(), start_->x()), std::min(p.y(), start_->y()),
                      std::abs(p.x() - start_->x()), std::abs(p.y() - start_->y()));
    update();
}

void MarqueeView::releaseAt() {
    start_.reset();
    // The size is tested before rounding: a drag from 10.3 to 14.1 is 3.8 wide and selects
    // nothing, though rounded out it would be 5.
    if (current_.width() >= minimumSide && current_.height() >= minimumSide) {
        // The smallest rectangle of whole pixels that holds the dragged one.
        const double left = std::floor(current_.left());
        const double top = std::floor(current_.top());
        const QRectF rounded(left, top, std::ceil(current_.right()) - left,
                             std::ceil(current_.bottom()) - top);
        if (onSelected)
            onSelected(rounded);
        return;
    }
    current_ = QRectF();
    update();
}

void MarqueeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (onCancelled)
            onCancelled();
    } else if (event->button() == Qt::LeftButton) {
        // When the callback takes the press, no drag starts here.
        if (!rect().contains(event->position().toPoint()) && onPressOutside &&
            onPressOutside(event->globalPosition())) {
            event->accept();
            return;
        }
        pressAt(event->position());
    }
    event->accept();
}

void MarqueeView::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are asked.
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->position());
    event->accept();
}

void MarqueeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && start_)
        releaseAt();
    event->accept();
}

void MarqueeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds = rect();
    // The screen as it was when the picker opened, so the panel looks the same with or without
    // a compositor.
    if (!snapshot_.isNull())
        painter.drawImage(bounds, snapshot_);
    else
        painter.fillRect(bounds, Qt::transparent);
    painter.fillRect(bounds, QColor(0, 0, 0, qRound(0.25 * 255)));
    if (current_.width() > 0) {
        if (!snapshot_.isNull()) {
            // Picture pixels per logical pixel, used for both axes: a picture 3840 wide in a view
            // 1920 wide gives 2, so a selection at 100, 50 is read from 200, 100. The lower bound
            // of 1 avoids dividing by zero.
            const double scale = snapshot_.width() / std::max(1.0, bounds.width());
            painter.drawImage(current_, snapshot_,
                              QRectF(current_.topLeft() * scale, current_.size() * scale));
        }
        painter.setPen(QPen(Qt::white, 1.0));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel outwards puts the one-pixel line just outside the selection, leaving its
        // contents uncovered.
        painter.drawRect(current_.adjusted(-0.5, -0.5, 0.5, 0.5));
        return;
    }
    if (!hint_ || hint_->isEmpty())
        return;
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(*hint_);
    const double h = metrics.height();
    // Centred across, a third of the height down.
    const double x = (bounds.width() - w) * 0.5;
    // With a view 900 high and text 18 high, the text starts at 291; its background runs from 282
    // to 318, centred on 300.
    const double y = bounds.height() / 3.0 - h * 0.5;
    QPainterPath background;
    background.addRoundedRect(QRectF(x - 16, y - 9, w + 32, h + 18), 10, 10);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(background, QColor(0, 0, 0, qRound(0.72 * 255)));
    painter.setPen(Qt::white);
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(QPointF(x, y + metrics.ascent()), *hint_);
}

} // namespace velquin
