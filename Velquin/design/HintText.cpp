/*
 * Pairs a child label, which holds the text and wraps it, with a symbol drawn at each repaint, so
 * only the label takes part in the layout.
 */
#include "design/HintText.h"

#include "design/DesignLabel.h"
#include "design/Symbols.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velquin {

HintText::HintText(const QString& text, QString icon, QColor color, int indent, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)), indent_(indent) {
    auto* row = new QHBoxLayout(this);
    // The symbol is painted in the left margin.
    row->setContentsMargins(indent + 12 + 8, 0, 0, 0);
    label_ = new DesignLabel(text, 11.5, QFont::Normal, DesignLabel::Tone::secondary, this);
    label_->setWordWrap(true);
    row->addWidget(label_);
}

QString HintText::text() const {
    return label_->text();
}

void HintText::setText(const QString& text) {
    label_->setText(text);
}

void HintText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = color_;
    color.setAlphaF(0.75f);
    const double line = QFontMetricsF(label_->font()).height();
    // Centred on the height of one text line, so it stays at the first line when the hint wraps.
    // With an indent of 10, its centre is at x 16 and the text starts at x 30.
    Symbols::paint(painter, icon_, QPointF(indent_ + 6, 1 + line / 2), 11, color);
}

} // namespace velquin
