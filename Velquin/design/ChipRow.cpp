/*
 * Reserves space at the left of a layout and paints an icon chip there, so the chip is not a child
 * widget and takes no place in the row.
 */
#include "design/ChipRow.h"

#include "design/IconChip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace velquin {

ChipRow::ChipRow(QString symbol, QColor color, double chipSize, int gap, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(std::move(color)), chipSize_(chipSize),
      row_(new QHBoxLayout(this)) {
    const bool chip = !symbol_.isEmpty();
    // A chip of 28 with a gap of 12 starts the content at 40.
    row_->setContentsMargins(chip ? int(std::ceil(chipSize)) + gap : 0, 0, 0, 0);
    row_->setSpacing(10);
    if (chip) {
        // Room above and below for the chip's shadow.
        setMinimumHeight(int(std::ceil(chipSize * 1.4)));
    }
}

void ChipRow::paintEvent(QPaintEvent*) {
    if (symbol_.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sits slightly above the middle, leaving more room below: height 40 and chip 28 give 6 - 2.24
    // = 3.76.
    const double top = (height() - chipSize_) / 2 - 0.08 * chipSize_;
    IconChip::paint(painter, QRectF(0, top, chipSize_, chipSize_), symbol_, color_);
}

} // namespace velquin
