/*
 * Paints a glass surface behind a vertical layout that callers fill through content(), and
 * repaints when the appearance changes.
 */
#include "GlassCard.h"

#include "Appearance.h"
#include "GlassSurface.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace velquin {

GlassCard::GlassCard(double cornerRadius, double padding, std::optional<QColor> tint,
                     double tintOpacity, QWidget* parent)
    : QWidget(parent), radius_(cornerRadius), tint_(std::move(tint)), tintOpacity_(tintOpacity),
      content_(new QVBoxLayout(this)) {
    // Layout margins are whole numbers, so a padding of 15.5 becomes 16.
    const int margin = int(std::lround(padding));
    content_->setContentsMargins(margin, margin, margin, margin);
    // Rows touch one another unless whoever fills the card adds space between them.
    content_->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Inside by a pixel, so that the shadow has room.
    paintGlassSurface(painter, QRectF(rect()).adjusted(1, 0, -1, -3), radius_, tint_, tintOpacity_);
}

} // namespace velquin
