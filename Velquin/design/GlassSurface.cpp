/*
 * Paints soft shadows, inner outlines and glass grounds, and keeps finished pictures for reuse.
 * Both paintShadow() forms describe their shape in a key and hand it, with a drawing function, to
 * paintCachedShadow(), which puts down a kept picture or draws directly if it gets none.
 * drawGlass() stacks shadow, fill, tint and rim; paintGlassSurface() has it draw one small sample
 * and assembles larger surfaces from nine parts of that. The two caches are static and shared by
 * all callers, so whatever changes a picture must be in its key.
 */
#include "GlassSurface.h"

#include "Appearance.h"
#include "Palette.h"
#include "PictureCache.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velquin {

// Too large a radius gives a capsule: 100 on a 60 by 20 rectangle becomes 10. Neither side may be
// negative, as clamp needs an upper bound of at least 0.
QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    radius = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, radius, radius);
    return path;
}

namespace {

// A wider spread gets more rings, within bounds that limit the work: 1 gives 3, 6 gives 6 and 12
// gives 8.
constexpr int ringSteps(double radius) {
    return std::clamp(int(radius), 3, 8);
}

/// Rings of growing width, each faint: together they fade out over the radius.
void drawRings(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius) {
    const int steps = ringSteps(radius);
    QColor ring = color;
    ring.setAlphaF(color.alphaF() / float(steps));
    painter.setBrush(Qt::NoBrush);
    // A stroke lies half on either side of the outline, hence the factor 2: at radius 6 the rings
    // reach 1, 2 and so on to 6 outwards. All six cover the edge, but only the last the outermost
    // unit, so alpha 0.3, at 0.05 a ring, builds up to about 0.26 at the edge and falls to 0.05.
    for (int i = 1; i <= steps; ++i) {
        painter.setPen(
            QPen(ring, 2.0 * radius * i / steps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(shape);
    }
}

/// The same rings around a rounded rectangle, filled rather than stroked (much faster): a ring
/// of width w is the rectangle grown by w/2 (its radius too) less the one shrunk by w/2.
void drawRoundedRings(QPainter& painter, const QRectF& rect, double cornerRadius,
                      const QColor& color, double radius) {
    const int steps = ringSteps(radius);
    QColor ring = color;
    ring.setAlphaF(color.alphaF() / float(steps));
    cornerRadius = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2);
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= steps; ++i) {
        const double half = radius * i / steps;
        QPainterPath band =
            roundedRect(rect.adjusted(-half, -half, half, half), cornerRadius + half);
        const QRectF hole = rect.adjusted(half, half, -half, -half);
        // Once `half` reaches half the shorter side no hole is left and the band is the whole
        // grown rectangle: at a height of 26 this happens from 13 on.
        if (hole.width() > 0 && hole.height() > 0)
            band.addPath(roundedRect(hole, std::max(0.0, cornerRadius - half)));
        // Points in the hole lie inside both outlines, so the odd-even rule leaves them unpainted.
        band.setFillRule(Qt::OddEvenFill);
        painter.fillPath(band, ring);
    }
}

/// Shadows already drawn: the same shape, colour and spread at the same density is the same
/// picture wherever it goes.
PictureCache& shadows() {
    static PictureCache cache(8 << 20);
    return cache;
}

// Rounding lets tiny differences share a picture: 13.02 and 13 both give 208. Each value takes
// four bytes, so neighbouring values cannot run together in the key.
void appendKey(QByteArray& key, double value) {
    const qint32 sixteenths = qint32(std::lround(value * 16));
    key.append(reinterpret_cast<const char*>(&sixteenths), sizeof sixteenths);
}

/// A shadow around `bounds` drawn by `rings`, through the cache: `shapeKey` names the shape
/// relative to its bounds.
void paintCachedShadow(QPainter& painter, const QRectF& bounds, const QByteArray& shapeKey,
                       const QColor& color, double radius, const QPointF& offset,
                       const std::function<void(QPainter&)>& rings) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    const double density = PictureCache::density(painter);
    // One unit beyond the spread leaves room for antialiased edges.
    const double reach = radius + 1;
    const QRectF area = bounds.adjusted(-reach, -reach, reach, reach);
    QByteArray key = shapeKey;
    const quint64 rgba = color.rgba64();
    key.append(reinterpret_cast<const char*>(&rgba), sizeof rgba);
    appendKey(key, radius);
    appendKey(key, density);
    // `rings` draws at the shape's real position, so the picture's painter is moved until the
    // corner of `area` is its origin. The offset is left to the translation above and stays out of
    // the key.
    const QImage* picture = shadows().picture(key, area.size(), density, [&](QPainter& drawn) {
        drawn.translate(-area.topLeft());
        rings(drawn);
    });
    if (picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(area.topLeft(), picture->deviceIndependentSize()), *picture);
    } else {
        rings(painter);
    }
    painter.restore();
}

} // namespace

void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                 const QPointF& offset) {
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    // Rings of no width would not fill the shape, so a hard shadow is the shape itself, moved.
    if (radius <= 0.01) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        painter.fillPath(shape, color);
        painter.restore();
        return;
    }
    const QRectF bounds = shape.boundingRect();
    QByteArray key("path");
    // An element takes 9 bytes, one for its type and four for each coordinate; the 64 covers the
    // rest of the key. Coordinates count from the bounds, so the same shape elsewhere finds the
    // same picture.
    key.reserve(64 + shape.elementCount() * 9);
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element element = shape.elementAt(i);
        key.append(char(element.type));
        appendKey(key, element.x - bounds.x());
        appendKey(key, element.y - bounds.y());
    }
    paintCachedShadow(painter, bounds, key, color, radius, offset,
                      [&](QPainter& target) { drawRings(target, shape, color, radius); });
}

void paintShadow(QPainter& painter, const QRectF& rect, double cornerRadius, const QColor& color,
                 double radius, const QPointF& offset) {
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    if (radius <= 0.01) {
        paintShadow(painter, roundedRect(rect, cornerRadius), color, radius, offset);
        return;
    }
    // The first word keeps these keys apart from those of the path form in the shared cache.
    QByteArray key("rounded");
    appendKey(key, rect.width());
    appendKey(key, rect.height());
    appendKey(key, cornerRadius);
    paintCachedShadow(painter, rect, key, color, radius, offset, [&](QPainter& target) {
        drawRoundedRings(target, rect, cornerRadius, color, radius);
    });
}

// A pen straddles its path, so the path moves in by half the width. Width 1 and radius 16 give a
// path 0.5 inside with radius 15.5, and the line's outer edge lies on `rect`.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush,
                  double width) {
    const double half = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(brush, width));
    painter.drawPath(
        roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
    painter.restore();
}

// The layer is put down at (0, 0), so `painter` must have its origin at the widget's corner. Two
// overlapping opaque parts at 0.6 come out at 0.6; faded one by one they would reach 0.84.
void paintFaded(QPainter& painter, const QWidget* widget, double opacity,
                const std::function<void(QPainter&)>& draw) {
    if (opacity >= 1.0) {
        draw(painter);
        return;
    }
    const qreal ratio = widget->devicePixelRatioF();
    QImage layer(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels until it is filled.
    layer.fill(Qt::transparent);
    {
        // The scope ends this painter before the layer is drawn from.
        QPainter layerPainter(&layer);
        draw(layerPainter);
    }
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

namespace {

// The order counts: the shadow's rings also cover the inside of the shape, so the fill and the
// tint go over them, and the rim comes last.
void drawGlass(QPainter& painter, const QRectF& rect, double radius,
               const std::optional<QColor>& tint, double tintOpacity) {
    const QPainterPath shape = roundedRect(rect, radius);
    paintShadow(painter, rect, radius, QColor(0, 0, 0, 15), 6, QPointF(0, 2));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = Appearance::shared().isDark();
    // Without a live material: the appearance's own colour, translucent over the backdrop.
    painter.fillPath(shape, glassFill(dark));
    if (tint) {
        // The opacity scales the tint's own alpha: 0.08 of a tint at half alpha gives 0.04.
        QColor tinted = *tint;
        tinted.setAlphaF(float(std::clamp(tintOpacity, 0.0, 1.0) * tint->alphaF()));
        painter.fillPath(shape, tinted);
    }
    painter.restore();
    strokeInside(painter, rect, radius, QColor(255, 255, 255, 89), 0.8);
}

/// Small glass surfaces whose corners, edges and middle make up surfaces of any larger size.
PictureCache& glassPieces() {
    static PictureCache cache(4 << 20);
    return cache;
}

} // namespace

void paintGlassSurface(QPainter& painter, const QRectF& rect, double radius,
                       const std::optional<QColor>& tint, double tintOpacity) {
    // Everything that is not uniform (the rounded corners, the shadow, the rim) lies within
    // `core` of an edge, the shadow within `margin` outside it. A surface larger than that is
    // drawn from a small one: its corners as they are, its edges stretched along, its middle
    // filled with its one colour. Only under a plain translation, where pieces meet exactly.
    const double core = std::ceil(std::max(radius, 6.0)) + 1;
    // Radius 16 gives a core of 17 and a side of 35, two corners with one unit between them to
    // stretch. The margin is the shadow's radius 6, its offset 2 and one to spare, so it must
    // follow the numbers in drawGlass().
    const double side = 2 * core + 1;
    const double margin = 6 + 2 + 1;
    const QTransform& world = painter.worldTransform();
    // A capsule is drawn directly, as its height of twice the radius is less than `side`: 32
    // against 35.
    if (world.type() > QTransform::TxTranslate || rect.width() < side || rect.height() < side) {
        drawGlass(painter, rect, radius, tint, tintOpacity);
        return;
    }
    const double density = painter.device()->devicePixelRatioF();
    const QColor tintColor = tint.value_or(QColor(Qt::transparent));
    // The surface's size is not in the key, since one sample serves all sizes.
    const QByteArray key = QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(radius)
                               .arg(tintColor.rgba64(), 0, 16)
                               .arg(tint ? tintOpacity : 0)
                               .arg(Appearance::shared().isDark())
                               .arg(density)
                               .toUtf8();
    const QImage* pieces = glassPieces().picture(
        key, QSizeF(side + 2 * margin, side + 2 * margin), density, [&](QPainter& small) {
            drawGlass(small, QRectF(margin, margin, side, side), radius, tint, tintOpacity);
        });
    if (!pieces) {
        drawGlass(painter, rect, radius, tint, tintOpacity);
        return;
    }
    // Lines between pieces fall on device pixels, so that pieces neither overlap nor leave gaps.
    const auto snapX = [&](double x) {
        // Rounded with the painter's translation counted in, which is then taken off again. At
        // density 2 without translation, 10.3 becomes 20.6, then 21, then 10.5.
        return std::round((x + world.dx()) * density) / density - world.dx();
    };
    const auto snapY = [&](double y) {
        return std::round((y + world.dy()) * density) / density - world.dy();
    };
    const double corner = margin + core;
    const double xs[4] = {snapX(rect.left() - margin), snapX(rect.left() - margin + corner),
                          snapX(rect.right() + margin - corner), snapX(rect.right() + margin)};
    const double ys[4] = {snapY(rect.top() - margin), snapY(rect.top() - margin + corner),
                          snapY(rect.bottom() + margin - corner), snapY(rect.bottom() + margin)};
    const double full = side + 2 * margin;
    // Source rectangles count the picture's pixels, not units. Radius 16 makes `corner` 26 and
    // `full` 53, so density 2 gives 0, 52, 54 and 106.
    const double sources[4] = {0, corner * density, (corner + 1) * density, full * density};
    const QColor middle = pieces->pixelColor(int(sources[1]), int(sources[1]));
    painter.save();
    // Smoothing could blend pixels from across the cuts and show seams.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            if (target.isEmpty())
                continue;
            if (row == 1 && column == 1) {
                painter.fillRect(target, middle);
                continue;
            }
            const QRectF source(QPointF(sources[column], sources[row]),
                                QPointF(sources[column + 1], sources[row + 1]));
            painter.drawImage(target, *pieces, source);
        }
    }
    painter.restore();
}

} // namespace velquin
