/*
 * Draws the application's window icon over a soft shadow, as a widget or, through the static
 * paint, with any painter. Icon and shadow are rendered together into a pixmap that is kept by
 * size and pixel ratio. Scale and rotation stay out of that pixmap and are applied as it is drawn,
 * so an animation that calls setTransform repeatedly does not redo the shadow.
 */
#include "AppIconImage.h"

#include "GlassSurface.h"
#include "Palette.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <cmath>

namespace velquin {

AppIconImage::AppIconImage(double size, QWidget* parent) : QWidget(parent), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

// The margin gives the shadow and a turned icon some room: size 64 gives ceil(14.08) = 15 on each
// side, so 94 in all.
QSize AppIconImage::sizeHint() const {
    const int margin = int(std::ceil(0.22 * size_));
    const int side = int(std::ceil(size_)) + 2 * margin;
    return {side, side};
}

void AppIconImage::setTransform(double scale, double degrees) {
    scale_ = scale;
    degrees_ = degrees;
    update();
}

namespace {

/// The icon with its shadow, drawn once for each size and scale.
QPixmap iconPicture(double size, qreal ratio) {
    // Shared by every caller and limited to four pictures: a fifth pushes out the one added first,
    // not the one used least.
    static QList<std::pair<QString, QPixmap>> pictures;
    const QString key = QStringLiteral("%1@%2").arg(size).arg(ratio);
    for (const auto& [cachedKey, picture] : std::as_const(pictures)) {
        if (cachedKey == key)
            return picture;
    }
    const double room = 0.25 * size;
    const double side = size + 2 * room;
    // The pixmap is sized in device pixels but drawn in logical ones: size 64 at ratio 2 has room
    // 16 and side 96, so 192 pixels across.
    QPixmap picture(QSize(int(std::ceil(side * ratio)), int(std::ceil(side * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(room, room, size, size);
    QColor shadow = Palette::indigo();
    shadow.setAlphaF(0.3f);
    // The icon's tile fills about nine tenths of it, with rounded corners.
    paintShadow(painter,
                roundedRect(square.adjusted(0.05 * size, 0.05 * size, -0.05 * size, -0.05 * size),
                            0.22 * size),
                shadow, 0.16 * size, QPointF(0, 0.06 * size));
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        icon.paint(&painter, square.toAlignedRect());
    // The painter has to release the pixmap before it is copied into the list and returned.
    painter.end();
    if (pictures.size() >= 4)
        pictures.removeFirst();
    pictures.append({key, picture});
    return picture;
}

} // namespace

void AppIconImage::paint(QPainter& painter, const QRectF& target, double scale, double degrees) {
    const double size = std::min(target.width(), target.height());
    if (size <= 0)
        return;
    const QPixmap picture = iconPicture(size, painter.device()->devicePixelRatioF());
    const double side = picture.width() / picture.devicePixelRatio();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the target's centre first, so that rotation and scale turn about it and
    // the picture is drawn from minus half its side.
    painter.translate(target.center());
    painter.rotate(degrees);
    painter.scale(scale, scale);
    painter.drawPixmap(QPointF(-side / 2, -side / 2), picture);
    painter.restore();
}

void AppIconImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPointF center = QRectF(rect()).center();
    paint(painter, QRectF(center.x() - size_ / 2, center.y() - size_ / 2, size_, size_), scale_,
          degrees_);
}

} // namespace velquin
