/*
 * Draws a push button as a tinted body with gloss, rim and label that swells under the pointer and
 * shrinks while pressed. Enter, leave, press and release all go to settle(), which picks the
 * targets and starts the springs from the present values. The springs write scale_ and
 * hoverAmount_ and ask for a repaint, and paintEvent() takes its motion from those two. Two
 * springs of different pace share scale_, so only one of them may run at a time.
 */
#include "GlossyButton.h"

#include "FocusRing.h"
#include "GlassSurface.h"
#include "HandCursor.h"
#include "Palette.h"
#include "Spring.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {
// Room around the button for its shadow and its growth.
constexpr int margin = 8;
} // namespace

GlossyButton::GlossyButton(const QString& text, QColor tint, double height, double fontSize,
                           QWidget* parent)
    : QPushButton(text, parent), tint_(std::move(tint)), height_(height), fontSize_(fontSize),
      pressSpring_(new SpringAnimation(0.18, 0.7, this)),
      hoverScaleSpring_(new SpringAnimation(0.25, 0.7, this)),
      hoverSpring_(new SpringAnimation(0.25, 0.7, this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setFlat(true);
    HandCursor::attach(this);
    FocusRing::attach(this);
    for (SpringAnimation* spring : {pressSpring_, hoverScaleSpring_}) {
        connect(spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            scale_ = value.toDouble();
            update();
        });
    }
    connect(hoverSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hoverAmount_ = value.toDouble();
        update();
    });
    // isDown() has already changed when either signal arrives, so settle() can read it.
    connect(this, &QAbstractButton::pressed, this, [this] { settle(true); });
    connect(this, &QAbstractButton::released, this, [this] { settle(true); });
}

// A symbol widens sizeHint(), so the layout must be told, not only the picture redrawn.
void GlossyButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    updateGeometry();
    update();
}

// A label 60 wide at font size 14 with a symbol and a height of 40 gives 60 + 36 + 20 = 116, with
// the margins 132 by 56.
QSize GlossyButton::sizeHint() const {
    const QFontMetricsF metrics(uiFont(fontSize_, QFont::Bold));
    double width = metrics.horizontalAdvance(text()) + 36;
    if (!symbol_.isEmpty())
        width += fontSize_ + 6;
    return QSize(int(std::ceil(width)) + 2 * margin, int(std::ceil(height_)) + 2 * margin);
}

void GlossyButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    settle(false);
    QPushButton::enterEvent(event);
}

void GlossyButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    settle(false);
    QPushButton::leaveEvent(event);
}

void GlossyButton::settle(bool pressChange) {
    // Pressed wins over hovered; press changes spring quicker than hover changes.
    const double target = isDown() ? 0.97 : hovering_ ? 1.02 : 1.0;
    // The other spring is stopped first, or both would write scale_ in turn. A press under the
    // pointer goes from 1.02 to 0.97 and back to 1.02 on release; starting from scale_ avoids a
    // jump when a change comes midway.
    SpringAnimation* spring = pressChange ? pressSpring_ : hoverScaleSpring_;
    (pressChange ? hoverScaleSpring_ : pressSpring_)->stop();
    spring->animateTo(scale_, target);
    hoverSpring_->animateTo(hoverAmount_, hovering_ && isEnabled() ? 1.0 : 0.0);
}

void GlossyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const double radius = 0.34 * height_;
    // The body's centre is moved to the origin, scaled there and moved back, so the button grows
    // evenly to all sides.
    painter.translate(body.center());
    painter.scale(scale_, scale_);
    painter.translate(-body.center());
    const QPainterPath shape = roundedRect(body, radius);
    const bool enabled = isEnabled();
    const FilledColors colors = filledColors(tint_);

    if (enabled) {
        QColor shadow = tint_;
        // Hover takes the shadow from alpha 0.30 to 0.55 and from radius 6 to 12; halfway that is
        // 0.425 and 9.
        shadow.setAlphaF(float(0.30 + 0.25 * hoverAmount_));
        paintShadow(painter, body, radius, shadow, 6 + 6 * hoverAmount_, QPointF(0, 3));
    }
    if (enabled) {
        // Brighter by a few hundredths under the pointer.
        painter.fillPath(shape,
                         toneGradient(mix(colors.fill, Qt::white, 0.04 * hoverAmount_), body));
    } else {
        QColor slate = Palette::slate();
        slate.setAlphaF(0.45f);
        QLinearGradient soft(body.topLeft(), body.bottomLeft());
        soft.setColorAt(0, mix(slate, Qt::white, 0.1));
        soft.setColorAt(1, slate);
        painter.fillPath(shape, soft);
    }
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 102));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(shape, gloss);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QLinearGradient rim(body.topLeft(), body.bottomLeft());
    rim.setColorAt(0, QColor(255, 255, 255, 178));
    rim.setColorAt(1, QColor(255, 255, 255, 38));
    strokeInside(painter, body, radius, rim, 1);

    const QFont font = uiFont(fontSize_, QFont::Bold);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(text());
    const double symbolWidth = symbol_.isEmpty() ? 0 : fontSize_ + 6;
    // Symbol and label are centred as one group: 20 and 60 start 40 left of the centre.
    double x = body.center().x() - (textWidth + symbolWidth) / 2;
    const double baseline = body.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (!symbol_.isEmpty()) {
        Symbols::paint(painter, symbol_, QPointF(x + fontSize_ / 2, body.center().y()),
                       fontSize_ * 1.1, colors.label);
        x += symbolWidth;
    }
    painter.setFont(font);
    // A faint shadow under a light label, a faint light under a dark one.
    const bool lightLabel = colors.label.lightnessF() > 0.5;
    painter.setPen(lightLabel ? QColor(0, 0, 0, 51) : QColor(255, 255, 255, 64));
    // The copy goes first, one unit lower, so the label covers all but its lower edge.
    painter.drawText(QPointF(x, baseline + 1), text());
    painter.setPen(colors.label);
    painter.drawText(QPointF(x, baseline), text());
    // Without the scale the focus ring keeps its size while the button springs. Its radius grows
    // by the same 3 as its rectangle, which keeps the corners concentric.
    painter.resetTransform();
    const double ring = 3;
    FocusRing::paint(painter, this, body.adjusted(-ring, -ring, ring, ring), radius + ring);
}

} // namespace velquin
