#include "tray/StatusIcon.h"

#include "design/Artwork.h"

#include <QPainter>

namespace velquin {

void paintStatusIcon(QPainter& painter, const QRectF& target, bool ready) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ArtworkCanvas c(painter, target, 20, 18);
    const ArtworkColors& colors = artworkColors(ready);
    paintTile(c, colors);
    paintPaperAndMark(c, colors);
    // The status dot on a white ring, with a highlight.
    const QRectF ring = c.rect(12.2, 0.4, 7.2, 7.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(ring);
    const QRectF dot = ring.adjusted(c.length(1.1), c.length(1.1), -c.length(1.1), -c.length(1.1));
    painter.setBrush(c.gradient(dot, -90, {colors.dotStart, colors.dotEnd}));
    painter.drawEllipse(dot);
    painter.setBrush(QColor(255, 255, 255, 166));
    painter.drawEllipse(c.rect(14.4, 4.6, 2.0, 1.3));
    painter.restore();
}

QIcon statusIcon(bool ready) {
    return drawnIcon(
        [ready](QPainter& painter, const QRectF& rect) { paintStatusIcon(painter, rect, ready); });
}

} // namespace velquin
