/*
 * Paints icon chips, both for callers with their own painter and for the widget, whose paintEvent
 * goes through the same static paint. That function looks up a picture by symbol, colour, size and
 * density, has drawChip make it when needed, and copies it into place. The picture includes the
 * shadow's margin, so shadowMargin has to agree between the picture, the place it is copied to and
 * the widget's size.
 */
#include "IconChip.h"

#include "GlassSurface.h"
#include "Palette.h"
#include "PictureCache.h"
#include "Symbols.h"

#include <QPainter>
#include <cmath>

namespace velquin {

// The shadow's blur plus its downward offset, rounded up: a chip of 28 needs 5.6 + 2.24 = 7.84, so
// 8 pixels. The same room is used on every side, though the offset goes down.
int IconChip::shadowMargin(double size) {
    return int(std::ceil(0.2 * size + 0.08 * size));
}

namespace {

void drawChip(QPainter& painter, const QRectF& rect, double size, const QString& symbol,
              const QColor& color) {
    const double radius = IconChip::cornerRadius(size);
    const QPainterPath shape = roundedRect(rect, radius);
    QColor shadow = color;
    // Scaled by the colour's own alpha, so that a half transparent chip casts a shadow of 0.175
    // and not 0.35.
    shadow.setAlphaF(0.35f * color.alphaF());
    paintShadow(painter, rect, radius, shadow, 0.2 * size, QPointF(0, 0.08 * size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, toneGradient(color, rect));
    QLinearGradient gloss(rect.topLeft(), QPointF(rect.left(), rect.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 115));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(shape, gloss);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.restore();
    strokeInside(painter, rect, radius, QColor(255, 255, 255, 89), 0.8);
    const double glyph = IconChip::symbolSize(size);
    const QPointF center = rect.center();
    // A faint dark copy half a pixel lower, painted first so that the white symbol covers all but
    // its lower edge.
    Symbols::paint(painter, symbol, center + QPointF(0, 0.5), glyph, QColor(0, 0, 0, 46));
    Symbols::paint(painter, symbol, center, glyph, Qt::white);
}

/// Chips already drawn, by what they show and the pixel density they were drawn at: every chip
/// with the same symbol, colour and size is the same picture.
PictureCache& pictures() {
    static PictureCache cache(4 << 20);
    return cache;
}

} // namespace

void IconChip::paint(QPainter& painter, const QRectF& rect, const QString& symbol,
                     const QColor& color) {
    // The chip's measures follow the shorter side, and an empty rectangle draws nothing.
    const double size = std::min(rect.width(), rect.height());
    if (size <= 0)
        return;
    const double density = PictureCache::density(painter);
    const double margin = shadowMargin(size);
    const QByteArray key = QStringLiteral("%1|%2|%3|%4")
                               .arg(symbol)
                               .arg(color.rgba64(), 0, 16)
                               .arg(size)
                               .arg(density)
                               .toUtf8();
    const QImage* picture = pictures().picture(
        key, QSizeF(size + 2 * margin, size + 2 * margin), density, [&](QPainter& chip) {
            drawChip(chip, QRectF(margin, margin, size, size), size, symbol, color);
        });
    if (!picture) {
        // Too large to keep: drawn as it is.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        drawChip(painter, rect, size, symbol, color);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Growing the target by the margin puts the chip itself exactly on rect, with its shadow
    // outside. The picture is square and is stretched to the target, so rect has to be square too.
    painter.drawImage(rect.adjusted(-margin, -margin, margin, margin), *picture);
    painter.restore();
}

IconChip::IconChip(QString symbol, QColor color, double size, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(std::move(color)), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

void IconChip::setSymbol(const QString& symbol, const QColor& color) {
    if (symbol == symbol_ && color == color_)
        return;
    symbol_ = symbol;
    color_ = color;
    update();
}

// Changes the drawing but not the widget's size, so growth uses up the shadow's room: a chip of 28
// sits in a widget of 28 + 2 * 8 = 44.
void IconChip::setScale(double scale) {
    if (qFuzzyCompare(scale, scale_))
        return;
    scale_ = scale;
    update();
}

QSize IconChip::sizeHint() const {
    const int margin = shadowMargin(size_);
    const int side = int(std::ceil(size_)) + 2 * margin;
    return {side, side};
}

void IconChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    // With the origin at the centre, scaling leaves the middle of the chip where it is.
    painter.translate(center);
    painter.scale(scale_, scale_);
    paint(painter, QRectF(-size_ / 2, -size_ / 2, size_, size_), symbol_, color_);
}

} // namespace velquin
