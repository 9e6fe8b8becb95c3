/*
 * Draws the application icon, its parts and the coloured menu tiles as vectors, and wraps drawing
 * functions into QIcons. drawnIcon hands a function to an ArtworkEngine, which runs it when a size
 * is asked for and keeps the pixmap. The application icon is built from the bottom up on an
 * ArtworkCanvas, the tile first and then the paper and mark, while paintMenuIcon works in a
 * 16-unit square centred on the origin. The functions run after the icon has been created, so what
 * they capture must be held by value.
 */
#include "design/Artwork.h"

#include "design/GlassSurface.h"
#include "design/Palette.h"
#include "design/Symbols.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <numbers>

namespace velquin {

namespace {

/// An icon drawn by a function at whatever size is asked of it.
class ArtworkEngine : public QIconEngine {
public:
    explicit ArtworkEngine(std::function<void(QPainter&, const QRectF&)> draw)
        : draw_(std::move(draw)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Set before drawing, so it fades all that draw_ paints, as long as draw_ sets no opacity
        // of its own.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.5);
        draw_(*painter, rect);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Each window asks for every size again (for its title bar and task switcher icons):
        // drawn once each.
        const QString key = QStringLiteral("%1x%2@%3/%4")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(scale)
                                .arg(int(mode));
        // The key leaves out the state because paint ignores it; the mode is in it because
        // disabled icons are drawn fainter.
        if (const auto it = drawn_.constFind(key); it != drawn_.cend())
            return *it;
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            // The painter works in plain pixels and must end before the pixmap is used. The ratio
            // is set only afterwards: 16x16 at scale 2 is painted as 32x32 pixels, then counts as
            // 16x16 again.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size * scale), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        // A full cache drops nothing: further sizes are simply drawn anew at each request.
        if (drawn_.size() < 32)
            drawn_.insert(key, pixmap);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : iconSizes()) {
            sizes << QSize(side, side) << QSize(2 * side, 2 * side);
        }
        return sizes;
    }
    // The copy shares the drawing function's behaviour but starts with an empty cache.
    QIconEngine* clone() const override { return new ArtworkEngine(draw_); }
    QString key() const override { return QStringLiteral("velquin-artwork"); }

private:
    std::function<void(QPainter&, const QRectF&)> draw_;
    QHash<QString, QPixmap> drawn_;
};

} // namespace

const ArtworkColors& artworkColors(bool ready) {
    // The values follow the order of the fields in ArtworkColors, from tile1 to dotEnd.
    static const ArtworkColors readyColors{{139, 61, 245},  {79, 70, 229},  {6, 182, 212},
                                           {201, 196, 238}, {109, 40, 217}, {8, 145, 178},
                                           {74, 222, 128},  {22, 163, 74}};
    static const ArtworkColors needsAccess{{196, 200, 210}, {160, 164, 176}, {140, 145, 158},
                                           {214, 216, 224}, {150, 154, 166}, {120, 124, 136},
                                           {255, 196, 77},  {245, 130, 20}};
    return ready ? readyColors : needsAccess;
}

void paintPaperAndMark(ArtworkCanvas& c, const ArtworkColors& colors) {
    QPainter& p = c.painter();
    p.fillPath(roundedRect(c.rect(5.0, 3.6, 8.6, 8.6), c.length(2.4)), colors.paperShade);
    // The white sheet starts one unit higher than the shade and is slightly wider, so the shade
    // shows only as a strip along the bottom.
    p.fillPath(roundedRect(c.rect(4.8, 4.6, 9.0, 8.8), c.length(2.5)), Qt::white);
    // The V, its stroke filled with a gradient.
    QPainterPath v;
    v.moveTo(c.point(7.0, 11.4));
    v.lineTo(c.point(9.3, 6.6));
    v.lineTo(c.point(11.6, 11.4));
    QPainterPathStroker stroker;
    stroker.setWidth(c.length(1.7));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke is turned into an outline so that one gradient can run across the whole mark,
    // from upper left to lower right.
    const QPainterPath mark = stroker.createStroke(v);
    p.fillPath(mark, c.gradient(c.rect(6, 6, 7, 6), -60, {colors.markStart, colors.markEnd}));
}

void paintTile(ArtworkCanvas& c, const ArtworkColors& colors, double outline) {
    QPainter& p = c.painter();
    const QRectF tile = c.rect(1.5, 1.0, 15.5, 15.5);
    const QPainterPath shape = roundedRect(tile, c.length(4.0));
    paintShadow(p, shape, QColor(0, 0, 0, 77), c.length(1.0), QPointF(0, c.length(0.5)));
    p.fillPath(shape, colors.tile2);
    // At -45 degrees on a square, the gradient runs exactly from the top left corner to the bottom
    // right one.
    p.fillPath(shape, c.gradient(tile, -45, {colors.tile1, colors.tile2, colors.tile3}));
    p.setPen(QPen(QColor(0, 0, 0, 51), c.length(outline)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

QIcon drawnIcon(std::function<void(QPainter&, const QRectF&)> draw) {
    return QIcon(new ArtworkEngine(std::move(draw)));
}

const QList<int>& iconSizes() {
    static const QList<int> sizes{16, 22, 24, 32, 48, 64};
    return sizes;
}

void paintAppIcon(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile and what is on it, filling the square but for the shadow's room.
    const double side = std::min(target.width(), target.height());
    const QRectF square(target.center().x() - side / 2, target.center().y() - side / 2, side, side);
    // The outline below is capped at one pixel: with a side of 66, a unit is 4 pixels and the
    // width is min(0.5, 1/4) units. Small icons keep the 0.5 units.
    ArtworkCanvas c(painter, square, 16.5, 16.5);
    // The tile reaches to 17 units across, past the canvas's 16.5. Half a unit to the left brings
    // its right edge to 16.5; a quarter down leaves 0.25 above and 0.75 below, where the shadow
    // falls.
    painter.translate(-c.length(1.0) / 2, c.length(0.5) / 2);
    // Large, the tile's outline stays a hairline.
    paintTile(c, artworkColors(true), std::min(0.5, 1.0 / c.length(1.0)));
    paintPaperAndMark(c, artworkColors(true));
    painter.restore();
}

QIcon appIcon() {
    return drawnIcon(&paintAppIcon);
}

void paintMenuIcon(QPainter& painter, const QRectF& target, const QString& symbol,
                   const QColor& accent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(target.width(), target.height()) / 16.0;
    painter.translate(target.center());
    painter.scale(scale, scale);
    const QRectF bounds(-8, -8, 16, 16);
    const QColor srgb = accent.isValid() ? accent.toRgb() : QColor(Qt::gray);
    const QRectF tile = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedRect(tile, 4.2);
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, mix(srgb, Qt::white, 0.28));
    fill.setColorAt(1, mix(srgb, Qt::black, 0.18));
    painter.fillPath(shape, fill);
    // The gloss needs the clip to stay inside the rounded corners; restoring removes it before the
    // outline, whose outer half it would cut off.
    painter.save();
    painter.setClipPath(shape);
    QLinearGradient gloss(QPointF(0, bounds.top()), QPointF(0, bounds.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 82));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(bounds.left(), bounds.top(), bounds.width(), bounds.height() / 2),
                     gloss);
    painter.restore();
    // Half of the pen lies outside the tile's edge at 7.5, so the outline ends at 7.75, still
    // within the 8 units of the bounds.
    painter.setPen(QPen(QColor(0, 0, 0, 41), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    // The symbol at its configured size, made smaller (never larger) to fit 10 across.
    const double configured = 9.5;
    const QFontMetricsF metrics(Symbols::font(configured));
    const std::optional<char16_t> glyph = Symbols::glyph(symbol);
    if (glyph) {
        const QRectF box = metrics.tightBoundingRect(QString(QChar(*glyph)));
        // The glyph is measured at the configured size, then painted at a smaller one if needed:
        // 12.5 across gives 0.8, hence a size of 7.6.
        const double fit = menuSymbolScale(box.size());
        Symbols::paint(painter, symbol, QPointF(0, 0), configured * fit, Qt::white);
    }
    painter.restore();
}

double menuSymbolScale(const QSizeF& glyph) {
    const double larger = std::max(glyph.width(), glyph.height());
    // An empty glyph box keeps the scale at 1 instead of dividing by zero.
    return larger > 0 ? std::min(10.0 / larger, 1.0) : 1.0;
}

std::optional<QIcon> menuIcon(const QString& symbol, const QColor& accent) {
    // Checked here because paintMenuIcon would still draw the tile, only without a symbol.
    if (!Symbols::glyph(symbol))
        return std::nullopt;
    return drawnIcon([symbol, accent](QPainter& painter, const QRectF& rect) {
        paintMenuIcon(painter, rect, symbol, accent);
    });
}

} // namespace velquin
