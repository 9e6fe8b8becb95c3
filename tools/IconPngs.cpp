// Writes Velquin's icon as PNG files for the hicolor theme, drawn from the same vectors as the
// icon the program shows:  velquin-icon-pngs FOLDER  gives FOLDER/<size>x<size>/apps/<id>.png.

#include "AppInfo.h"
#include "design/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        velquin::paintAppIcon(painter, QRectF(0, 0, size, size));
        painter.end();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        QDir().mkpath(dir);
        if (!image.save(
                QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(velquin::appInfo::id))))
            return 1;
    }
    return 0;
}
