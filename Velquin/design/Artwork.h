#pragma once

#include <QColor>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

class QRectF;
class QSizeF;

namespace velquin {

/// Velquin's own icon: a tile of violet to cyan with a sheet of paper and a V on it. Drawn from
/// vectors at every size asked for.
QIcon appIcon();
void paintAppIcon(QPainter& painter, const QRectF& target);

/// A 16 by 16 menu tile of `accent` with the white `symbol` on it; none when the symbol has no
/// glyph.
std::optional<QIcon> menuIcon(const QString& symbol, const QColor& accent);
void paintMenuIcon(QPainter& painter, const QRectF& target, const QString& symbol,
                   const QColor& accent);

/// How much a menu symbol of `glyph` size is scaled: to 10 across at most, never enlarged.
double menuSymbolScale(const QSizeF& glyph);

/// The sizes, in pixels, the icons are drawn at for panels and menus (and twice these).
const QList<int>& iconSizes();

// The pieces the icons are drawn from, for the icons of other places (the tray's status icon).

/// The colours of the tile, the paper, the V and a status dot: Velquin's own when `ready`, grays
/// and orange otherwise.
struct ArtworkColors {
    QColor tile1, tile2, tile3, paperShade, markStart, markEnd, dotStart, dotEnd;
};
const ArtworkColors& artworkColors(bool ready);

/// Drawing in an icon's own units, origin at the bottom-left corner, y growing upwards.
class ArtworkCanvas {
public:
    ArtworkCanvas(QPainter& painter, const QRectF& target, double width, double height)
        : painter_(painter) {
        scale_ = std::min(target.width() / width, target.height() / height);
        origin_ = QPointF(target.center().x() - width * scale_ / 2,
                          target.center().y() + height * scale_ / 2);
    }
    QPointF point(double x, double y) const { return origin_ + QPointF(x * scale_, -y * scale_); }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(point(x, y + h), QSizeF(w * scale_, h * scale_));
    }
    double length(double units) const { return units * scale_; }
    /// A gradient across `box` at `degrees` (counter-clockwise from the x axis, y upwards).
    QLinearGradient gradient(const QRectF& box, double degrees, const QList<QColor>& stops) const {
        const double radians = degrees * std::numbers::pi / 180;
        const QPointF direction(std::cos(radians), -std::sin(radians));
        const double half =
            std::abs(box.width() / 2 * direction.x()) + std::abs(box.height() / 2 * direction.y());
        QLinearGradient g(box.center() - direction * half, box.center() + direction * half);
        for (qsizetype i = 0; i < stops.size(); ++i)
            g.setColorAt(stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i]);
        return g;
    }
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    QPointF origin_;
    double scale_ = 1;
};

/// The tile, from (1.5, 1) across 15.5 units, with its shadow and an `outline` of that width.
void paintTile(ArtworkCanvas& c, const ArtworkColors& colors, double outline = 0.5);
/// The sheet of paper and the V on the tile.
void paintPaperAndMark(ArtworkCanvas& c, const ArtworkColors& colors);
/// An icon that `draw` paints at whatever size is asked of it, each size drawn once.
QIcon drawnIcon(std::function<void(QPainter&, const QRectF&)> draw);

} // namespace velquin
