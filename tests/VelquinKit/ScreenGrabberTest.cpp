/*
 * Checks how a selection in logical coordinates becomes a rectangle of device pixels, and which
 * failure is reported when the screen can't be read. The placement rows call place with a
 * selection and a list of displays, and need no screen source. The other tests run grab against a
 * fake source, whose fields decide what it answers and which records the rectangle it was asked
 * for. The list of displays is judged before anything is captured.
 */
#include "capture/ScreenGrabber.h"
#include "platform/ScreenSource.h"

#include <QTest>

using namespace velquin;

namespace {

// Stands in for the screen: by default one readable display of 800 by 600, which a test changes
// between calls to provoke each failure.
class FakeScreenSource : public ScreenSource {
public:
    std::optional<QList<QRect>> frames = QList<QRect>{QRect(0, 0, 800, 600)};
    bool readable = true;
    QRect asked;

    std::optional<QList<QRect>> displays() override { return frames; }
    std::optional<QImage> capture(const QRect& pixels) override {
        // Recorded before the check below, so a refused read still counts as asked.
        asked = pixels;
        if (!readable)
            return std::nullopt;
        // The pixels stay uninitialised; only the size of this image may be relied on.
        return QImage(pixels.size(), QImage::Format_RGB32);
    }
};

} // namespace

class ScreenGrabberTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data() {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QRectF>("screenFrame");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<QRect>>("displays");
        QTest::addColumn<QRect>("display");
        QTest::addColumn<QRect>("pixels");
        // Displays are in device pixels; a screen keeps its device position and has a logical size.
        QTest::newRow("one screen at scale 2")
            << QRectF(100, 250, 200, 50) << QRectF(0, 0, 1440, 900) << 2.0
            << QList<QRect>{{0, 0, 2880, 1800}} << QRect(0, 0, 2880, 1800)
            << QRect(200, 500, 400, 100);
        QTest::newRow("second screen at scale 1")
            << QRectF(1540, 200, 50, 40) << QRectF(1440, 0, 1920, 1080) << 1.0
            << QList<QRect>{{0, 0, 1440, 900}, {1440, 0, 1920, 1080}} << QRect(1440, 0, 1920, 1080)
            << QRect(1540, 200, 50, 40);
        // 101 × 1.5 = 151.5 gives 151 and 33 × 1.5 = 49.5 gives 49; rounding would give 152 and
        // 50.
        QTest::newRow("scale 1.5 truncates")
            << QRectF(0, 0, 101, 33) << QRectF(0, 0, 1000, 800) << 1.5
            << QList<QRect>{{0, 0, 1500, 1200}} << QRect(0, 0, 1500, 1200) << QRect(0, 0, 151, 49);
        // Both match: the first is named, the pixels are those of the selection's own screen.
        QTest::newRow("two stacked matches")
            << QRectF(10, 610, 20, 20) << QRectF(0, 600, 800, 600) << 1.0
            << QList<QRect>{{0, 0, 800, 600}, {0, 600, 800, 600}} << QRect(0, 0, 800, 600)
            << QRect(10, 610, 20, 20);
        // The named display and the pixels can disagree: x = 1540 lies outside the 1024 pixels of
        // the display returned here.
        QTest::newRow("no match: the first display, the screen's own pixels")
            << QRectF(1540, 200, 50, 40) << QRectF(1440, 0, 1920, 1080) << 1.0
            << QList<QRect>{{0, 0, 1024, 768}, {2000, 0, 640, 480}} << QRect(0, 0, 1024, 768)
            << QRect(1540, 200, 50, 40);
        // Only the offset within the screen is scaled: (1540 - 1440) × 2 + 1440 = 1640. Scaling
        // the whole coordinate would give 3080.
        QTest::newRow("second screen at scale 2, keeping its device position")
            << QRectF(1540, 100, 50, 40) << QRectF(1440, 0, 960, 540) << 2.0
            << QList<QRect>{{0, 0, 1440, 900}, {1440, 0, 1920, 1080}} << QRect(1440, 0, 1920, 1080)
            << QRect(1640, 200, 100, 80);
        // The right edge, 700 + 300 = 1000, stays beyond the display's 800.
        QTest::newRow("not clamped to the display")
            << QRectF(700, 500, 300, 300) << QRectF(0, 0, 800, 600) << 1.0
            << QList<QRect>{{0, 0, 800, 600}} << QRect(0, 0, 800, 600) << QRect(700, 500, 300, 300);
    }
    void placement() {
        QFETCH(QRectF, rect);
        QFETCH(QRectF, screenFrame);
        QFETCH(double, scale);
        QFETCH(QList<QRect>, displays);
        QFETCH(QRect, display);
        QFETCH(QRect, pixels);
        const auto placed = ScreenGrabber::place({rect, screenFrame, scale}, displays);
        // A failed QVERIFY leaves the function, so an empty result is never dereferenced below.
        QVERIFY(placed);
        QCOMPARE(placed->display, display);
        QCOMPARE(placed->pixels, pixels);
    }

    // The changes to the source add up: it stays unreadable from the second step on, so the last
    // two results also show that trouble with the displays is reported ahead of a failed capture.
    void failures() {
        const RegionSelection selection{{10, 10, 50, 50}, {0, 0, 800, 600}, 1.0};
        FakeScreenSource source;
        auto image = ScreenGrabber::grab(selection, source);
        QVERIFY(std::holds_alternative<QImage>(image));
        QCOMPARE(std::get<QImage>(image).size(), QSize(50, 50));

        source.readable = false;
        QCOMPARE(std::get<ScreenGrabber::Failure>(ScreenGrabber::grab(selection, source)),
                 ScreenGrabber::Failure::captureFailed);
        // An empty list means the displays were read and there are none; the reset further down
        // means they could not be read at all. Each has its own failure.
        source.frames = QList<QRect>{};
        QCOMPARE(std::get<ScreenGrabber::Failure>(ScreenGrabber::grab(selection, source)),
                 ScreenGrabber::Failure::noDisplay);
        source.frames.reset();
        QCOMPARE(std::get<ScreenGrabber::Failure>(ScreenGrabber::grab(selection, source)),
                 ScreenGrabber::Failure::displaysUnavailable);
    }

    // At scale 1 the width of 0.5 truncates to 0, and the height of 40 does not rescue it.
    void aSelectionBelowOnePixelReadsNothing() {
        FakeScreenSource source;
        // A marker that this selection could not produce. The default empty rectangle might be
        // mistaken for a request of no size.
        source.asked = QRect(1, 1, 1, 1);
        const auto result = ScreenGrabber::grab({{10, 10, 0.5, 40}, {0, 0, 800, 600}, 1.0}, source);
        QCOMPARE(std::get<ScreenGrabber::Failure>(result), ScreenGrabber::Failure::captureFailed);
        QCOMPARE(source.asked, QRect(1, 1, 1, 1)); // never asked the screen
    }
};

QTEST_GUILESS_MAIN(ScreenGrabberTest)
#include "ScreenGrabberTest.moc"
