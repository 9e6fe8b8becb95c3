/*
 * Checks screen capture against a real X server by putting a window of known colour at a known
 * place and comparing the pixels read back. One test goes through ScreenGrabber with a selection
 * inside that window while the pointer rests on it. The other asks the source directly for
 * rectangles that reach past the screen's edge or lie beyond it.
 */
#include "x11/X11ScreenSource.h"
#include "WaitFor.h"
#include "capture/ScreenGrabber.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QtTest>

using namespace velquin;

namespace {

// A window of one colour at a known place.
class Swatch : public QRasterWindow {
public:
    explicit Swatch(QColor colour) : colour_(colour) {
        // Without a window manager's frame or placement, the window covers exactly the geometry it
        // is given.
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), colour_);
    }

private:
    QColor colour_;
};

} // namespace

class X11ScreenSourceTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheRootWindowWithoutThePointer() {
        X11ScreenSource source;
        const auto displays = source.displays();
        QVERIFY(displays && !displays->isEmpty());
        QScreen* screen = QGuiApplication::primaryScreen();
        // Qt's geometry is in device-independent pixels and the source reports device pixels: at a
        // ratio of 2, 800 by 600 must come back as 1600 by 1200.
        QCOMPARE(displays->first().size(), screen->geometry().size() * screen->devicePixelRatio());

        Swatch swatch(QColor(200, 30, 40));
        swatch.setGeometry(100, 100, 200, 120);
        swatch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&swatch));
        // The pointer sits in the middle of the swatch; it is never part of the image.
        QCursor::setPos(200, 160);
        // The move is a request to the server, so the grab waits until the pointer has arrived.
        WAIT_COMPARE(QCursor::pos(), QPoint(200, 160), 5000);

        // Inset by 10 on every side of the swatch, so no pixel of the background can enter the
        // image.
        const RegionSelection selection{QRectF(110, 110, 180, 100), screen->geometry(),
                                        screen->devicePixelRatio()};
        const auto grabbed = ScreenGrabber::grab(selection, source);
        QVERIFY(std::holds_alternative<QImage>(grabbed));
        const QImage image = std::get<QImage>(grabbed);
        QCOMPARE(image.size(), QSize(180, 100));
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                QCOMPARE(QColor(image.pixel(x, y)), QColor(200, 30, 40));
    }

    void onlyWhatLiesOnTheScreenIsRead() {
        X11ScreenSource source;
        const QSize root = QGuiApplication::primaryScreen()->size();
        // Starts 10 pixels before the right edge, so a width of 1,000,000 is cut to 10 while the
        // height of 20 stays.
        const auto image = source.capture(QRect(root.width() - 10, 5, 1'000'000, 20));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(10, 20));
        // With no overlap at all the result is nullopt, not an empty image.
        QCOMPARE(source.capture(QRect(root.width() + 5, 0, 50, 50)), std::nullopt);
    }
};

QTEST_MAIN(X11ScreenSourceTest)
#include "X11ScreenSourceTest.moc"
