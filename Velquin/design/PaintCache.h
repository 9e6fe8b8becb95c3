#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <functional>

namespace velquin {

/// A picture of a widget's still parts, drawn again only when its key changes (size, scale,
/// appearance, state): repaints then cost one copy.
class PaintCache {
public:
    /// What the picture is drawn on: clear, or an opaque ground that `draw` covers entirely
    /// (copied rather than blended: faster).
    enum class Ground { transparent, opaque };

    /// Paints the picture at `area` in `painter`, drawing it first through `draw` (in coordinates
    /// where `area`'s top-left corner is the origin) if `key` differs from the last one.
    void paint(QPainter& painter, const QRectF& area, const QString& key,
               const std::function<void(QPainter&)>& draw, Ground ground = Ground::transparent) {
        // At the scale of where it goes: a window, or a picture of it at another scale.
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QSize pixels = (area.size() * ratio).toSize();
        if (key != key_ || pixmap_.size() != pixels) {
            pixmap_ = QPixmap(pixels);
            pixmap_.setDevicePixelRatio(ratio);
            pixmap_.fill(ground == Ground::opaque ? QColor(Qt::black) : QColor(Qt::transparent));
            QPainter cached(&pixmap_);
            cached.setRenderHint(QPainter::Antialiasing);
            draw(cached);
            key_ = key;
        }
        painter.drawPixmap(area.topLeft(), pixmap_);
    }
    /// The same for a widget that is still; while `moving` (an animation would make a new picture
    /// at every frame), drawn straight through `draw` instead.
    void paintWhileStill(QPainter& painter, const QRectF& area, const QString& key,
                         const std::function<void(QPainter&)>& draw, bool moving) {
        if (!moving) {
            paint(painter, area, key, draw);
            return;
        }
        painter.save();
        painter.translate(area.topLeft());
        draw(painter);
        painter.restore();
    }
    void clear() { pixmap_ = {}; }

private:
    QPixmap pixmap_;
    QString key_;
};

} // namespace velquin
