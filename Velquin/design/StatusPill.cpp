/*
 * Paints a status capsule from two one-shot animations, the halo's pulse and the fade between two
 * texts. Both merely request repaints; paintEvent() reads their current values and derives scale
 * and opacity from them. A new text in setStatus() starts both, while showing the widget starts
 * the halo alone. sizeHint() and paintEvent() use the same insets and must change together.
 */
#include "StatusPill.h"

#include "Appearance.h"
#include "DesignAccessibility.h"
#include "GlassSurface.h"
#include "Palette.h"
#include "Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QShowEvent>
#include <cmath>

namespace velquin {

namespace {
constexpr int margin = 6; // room for the shadow
} // namespace

StatusPill::StatusPill(QString text, QColor color, QString accessibility, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {
    installDesignAccessibility();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reads the member, since the parameter has been moved from.
    setAccessibleName(accessibility.isEmpty() ? text_ : accessibility);
    // The halo: from half size and nearly opaque to 1.4 times and gone, easing out.
    halo_.setStartValue(0.0);
    halo_.setEndValue(1.0);
    halo_.setDuration(1100);
    halo_.setEasingCurve(QEasingCurve::OutCubic);
    // Moved to its end, where the halo is fully transparent, so that none shows before the first
    // pulse.
    halo_.setCurrentTime(halo_.duration());
    connect(&halo_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(250);
    fade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void StatusPill::setStatus(const QString& text, const QColor& color, const QString& accessibility) {
    setAccessibleName(accessibility.isEmpty() ? text : accessibility);
    // With the same text, a new colour only repaints: no pulse, no fade and no new layout.
    if (text == text_) {
        if (color != color_) {
            color_ = color;
            update();
        }
        return;
    }
    // Saved before the text is overwritten, as the fade still draws it.
    previousText_ = text_;
    text_ = text;
    color_ = color;
    updateGeometry();
    // Starting an animation that already runs does nothing; stopping it first makes the fade begin
    // again from 0.
    fade_.stop();
    fade_.start();
    pingOnce();
}

void StatusPill::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window returns, and
    // do not pulse.
    if (!event->spontaneous())
        pingOnce();
}

void StatusPill::pingOnce() {
    halo_.stop();
    ++pulses_;
    halo_.start();
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF metrics(uiFont(12, QFont::DemiBold));
    // Left inset, halo box, gap, text and right inset: a text 50 wide needs 92, and 104 with the
    // margin on both sides.
    const double width = 7 + 16 + 7 + metrics.horizontalAdvance(text_) + 12;
    return QSize(int(std::ceil(width)) + 2 * margin,
                 int(std::ceil(std::max(16.0, metrics.height()) + 8)) + 2 * margin);
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    paintGlassSurface(painter, capsule, capsule.height() / 2, color_, 0.16);

    const QPointF dotCenter(capsule.left() + 7 + 8, capsule.center().y());
    const double progress = halo_.currentValue().toDouble();
    // Halfway, the scale is 0.95 and the opacity 0.45; at the end the opacity is 0 and the ellipse
    // is skipped.
    const double haloScale = 0.5 + (1.4 - 0.5) * progress;
    const double haloOpacity = 0.9 * (1.0 - progress);
    if (haloOpacity > 0.001) {
        QColor halo = color_;
        halo.setAlphaF(float(0.45 * haloOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(dotCenter, 8 * haloScale, 8 * haloScale);
    }
    const QRectF dot(dotCenter.x() - 4.5, dotCenter.y() - 4.5, 9, 9);
    QPainterPath circle;
    circle.addEllipse(dot);
    QColor glow = color_;
    glow.setAlphaF(0.85f);
    paintShadow(painter, dot, dot.width() / 2, glow, 3, QPointF(0, 0));
    painter.fillPath(circle, toneGradient(color_, dot));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 153), 0.8));
    // The inset is half the pen's width, which keeps the ring inside the dot.
    painter.drawEllipse(dot.adjusted(0.4, 0.4, -0.4, -0.4));

    const QFont font = uiFont(12, QFont::DemiBold);
    painter.setFont(font);
    const QRectF textArea(dotCenter.x() + 8 + 7, capsule.top(),
                          capsule.right() - 12 - (dotCenter.x() + 15), capsule.height());
    // Before its first run the fade stands at 0, which would make the text invisible, so a fade
    // that is not running counts as complete.
    const double fade =
        fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toDouble() : 1.0;
    QColor text = Appearance::shared().primary(0.85);
    if (fade < 1.0) {
        QColor old = text;
        old.setAlphaF(text.alphaF() * float(1.0 - fade));
        painter.setPen(old);
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, previousText_);
        text.setAlphaF(text.alphaF() * float(fade));
    }
    painter.setPen(text);
    // Shortened with an ellipsis if the layout gives less width than the size hint asks for.
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(text_, Qt::ElideRight, textArea.width()));
}

} // namespace velquin
