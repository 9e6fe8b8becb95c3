/*
 * Paints a short value on tinted glass, in a capsule sized to its text. A new text or tint updates
 * the size hint and schedules a repaint; painting goes through a cache, which receives draw() as
 * the way to make the picture. The size hint and draw() use the same font, margins and side
 * padding, so a change to one must be made in the other.
 */
#include "ValueBadge.h"

#include "Appearance.h"
#include "DesignAccessibility.h"
#include "GlassSurface.h"
#include "Palette.h"
#include "Symbols.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velquin {

namespace {
constexpr int margin = 6; // room for the shadow
constexpr double tintOpacity = 0.14;

QFont badgeFont() {
    return uiFont(12, QFont::DemiBold);
}
} // namespace

ValueBadge::ValueBadge(QString text, QColor tint, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), tint_(std::move(tint)) {
    installDesignAccessibility();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void ValueBadge::setText(const QString& text, const QColor& tint) {
    if (text == text_ && tint == tint_)
        return;
    text_ = text;
    tint_ = tint;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

QColor ValueBadge::textColor(const QColor& tint, bool dark) {
    // Readable on the badge's own tinted glass, wherever the badge sits.
    QColor wash = tint;
    // The wash follows the tint's own alpha: a half-transparent tint gives 0.14 × 0.5 = 0.07.
    wash.setAlphaF(float(tintOpacity * tint.alphaF()));
    QList<QColor> backgrounds;
    // One background per design surface, stacked as painted: the glass over the surface, then the
    // wash over the glass.
    for (const QColor& surface : designSurfaces(dark))
        backgrounds << over(wash, over(glassFill(dark), surface));
    return readableOn(mix(tint, dark ? Qt::white : Qt::black, 0.25), backgrounds);
}

QSize ValueBadge::sizeHint() const {
    // A text 100 wide gives a capsule of 120 and a widget of 132 with both margins; draw() takes
    // the same 20 off before it elides.
    const QFontMetricsF metrics(badgeFont());
    // Long values are shown to a bound and elided.
    const double width = std::min(metrics.horizontalAdvance(text_), 320.0) + 20;
    return QSize(int(std::ceil(width)) + 2 * margin,
                 int(std::ceil(metrics.height() + 8)) + 2 * margin);
}

void ValueBadge::paintEvent(QPaintEvent*) {
    QPainter widgetPainter(this);
    const bool dark = Appearance::shared().isDark();
    // The key holds what draw() reads besides the widget's rectangle: the text, the tint with its
    // alpha, and the mode. Anything new that draw() depends on belongs in it.
    cache_.paint(widgetPainter, QRectF(rect()),
                 QStringLiteral("%1|%2|%3").arg(text_, tint_.name(QColor::HexArgb)).arg(dark),
                 [this](QPainter& painter) { draw(painter); });
}

void ValueBadge::draw(QPainter& painter) {
    const QRectF capsule = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    paintGlassSurface(painter, capsule, capsule.height() / 2, tint_, tintOpacity);
    const QFont font = badgeFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(textColor(tint_, Appearance::shared().isDark()));
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, capsule.width() - 20);
    painter.drawText(capsule, Qt::AlignCenter, shown);
}

} // namespace velquin
