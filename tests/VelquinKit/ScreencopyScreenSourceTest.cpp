// The screen of a headless sway read through its screen copy protocol: each output where the
// layout puts it, at its scale and turned as it is shown, and a selection on either of two
// outputs read through the grabber as a capture reads it.

#include "wayland/ScreencopyScreenSource.h"
#include "HeadlessSway.h"
#include "WaitFor.h"
#include "capture/ScreenGrabber.h"
#include "wayland/WaylandDisplay.h"

#include <QtTest>

using namespace velquin;

namespace {

// The wallpaper: four quarters of their own colour, stretched over each output.
const QRgb topLeft = qRgb(200, 30, 30);
const QRgb topRight = qRgb(30, 200, 30);
const QRgb bottomLeft = qRgb(30, 30, 200);
const QRgb bottomRight = qRgb(220, 220, 40);

QImage quarters() {
    QImage image(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixel(x, y,
                           y < 200 ? (x < 200 ? topLeft : topRight)
                                   : (x < 200 ? bottomLeft : bottomRight));
    return image;
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

QString describe(QRgb color) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
}

} // namespace

class ScreencopyScreenSourceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessSway> sway_;
    QTemporaryDir dir_;
    QProcess wallpaper_;

    /// The quarters' colours at the four corners of `image`, 10% in.
    static QString corners(const QImage& image) {
        const int dx = image.width() / 10, dy = image.height() / 10;
        return QStringList{describe(image.pixel(dx, dy)),
                           describe(image.pixel(image.width() - dx, dy)),
                           describe(image.pixel(dx, image.height() - dy)),
                           describe(image.pixel(image.width() - dx, image.height() - dy))}
            .join(' ');
    }

    /// Waits until the output `frame` shows the wallpaper with its quarters where they belong.
    bool showsQuarters(ScreencopyScreenSource& source, const QRect& frame, QString& seen) {
        const QString wanted = QStringList{describe(topLeft), describe(topRight),
                                           describe(bottomLeft), describe(bottomRight)}
                                   .join(' ');
        return QTest::qWaitFor(
            [&] {
                const std::optional<QImage> image = source.captureOn(frame, frame);
                seen = image ? QStringLiteral("%1x%2: %3")
                                   .arg(image->width())
                                   .arg(image->height())
                                   .arg(corners(*image))
                             : QStringLiteral("no picture");
                return image && image->size() == frame.size() && corners(*image) == wanted;
            },
            10000);
    }

private slots:
    void initTestCase() {
        sway_ = std::make_unique<testing::HeadlessSway>();
        QVERIFY2(sway_->started(), qPrintable(sway_->failure()));
        const QString picture = dir_.filePath("quarters.png");
        QVERIFY(quarters().save(picture));
        wallpaper_.setProcessEnvironment(sway_->environment());
        wallpaper_.start("swaybg", {"-o", "*", "-i", picture, "-m", "stretch"});
        QVERIFY(wallpaper_.waitForStarted());
        wl::Display display(sway_->socketPath());
        QVERIFY(ScreencopyScreenSource::offeredBy(display));
    }

    void cleanupTestCase() {
        wallpaper_.terminate();
        wallpaper_.waitForFinished(5000);
        sway_.reset();
    }

    void eachOutputAsItIsShown_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("plain") << QString() << QRect(0, 0, 1280, 800);
        // Half as many logical pixels, the same device pixels.
        QTest::newRow("scale 2") << "output HEADLESS-1 scale 2" << QRect(0, 0, 1280, 800);
        QTest::newRow("turned a quarter")
            << "output HEADLESS-1 scale 1 transform 90" << QRect(0, 0, 800, 1280);
        QTest::newRow("upside down") << "output HEADLESS-1 transform 180" << QRect(0, 0, 1280, 800);
        QTest::newRow("mirrored") << "output HEADLESS-1 transform flipped"
                                  << QRect(0, 0, 1280, 800);
        QTest::newRow("moved") << "output HEADLESS-1 transform normal position 100 50"
                               << QRect(100, 50, 1280, 800);
    }

    void eachOutputAsItIsShown() {
        QFETCH(QString, command);
        QFETCH(QRect, frame);
        if (!command.isEmpty())
            QVERIFY2(sway_->command(command), qPrintable(command));
        ScreencopyScreenSource source(sway_->socketPath());
        std::optional<QList<QRect>> displays;
        WAIT_VERIFY2((displays = source.displays()) && displays->size() == 1 &&
                         displays->first() == frame,
                     "the output is listed elsewhere", 10000);
        QString seen;
        QVERIFY2(showsQuarters(source, frame, seen), qPrintable(seen));
    }

    void aSelectionOnEitherOfTwoOutputs() {
        QVERIFY(sway_->command("output HEADLESS-1 position 0 0 scale 2"));
        QVERIFY(sway_->command("create_output"));
        QVERIFY(sway_->command("output HEADLESS-2 resolution 800x600 position 640 0 scale 1"));
        ScreencopyScreenSource source(sway_->socketPath());
        // The first is 640x400 logical pixels at scale 2; the second starts where it ends, so
        // the two overlap in device pixels (the first reaches x = 1280).
        const QList<QRect> expected{QRect(0, 0, 1280, 800), QRect(640, 0, 800, 600)};
        std::optional<QList<QRect>> displays;
        WAIT_VERIFY2((displays = source.displays()) && *displays == expected,
                     "the outputs are listed elsewhere", 10000);
        QString seen;
        QVERIFY2(showsQuarters(source, expected[1], seen), qPrintable(seen));

        // The bottom-right quarter of the second output, 50x40 logical pixels: at scale 1.
        const RegionSelection second{QRectF(640 + 500, 400, 50, 40), QRectF(640, 0, 800, 600), 1};
        const auto fromSecond = ScreenGrabber::grab(second, source);
        const QImage* image = std::get_if<QImage>(&fromSecond);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(50, 40));
        QVERIFY2(near(image->pixel(25, 20), bottomRight),
                 qPrintable(describe(image->pixel(25, 20))));
        // The same place in device pixels lies on the first output too, in its top-right
        // quarter: the selection made there is read there.
        const RegionSelection first{QRectF(570, 10, 40, 30), QRectF(0, 0, 640, 400), 2};
        const auto fromFirst = ScreenGrabber::grab(first, source);
        image = std::get_if<QImage>(&fromFirst);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(80, 60));
        QVERIFY2(near(image->pixel(40, 30), topRight), qPrintable(describe(image->pixel(40, 30))));
    }

    void aGoneCompositorIsNoPicture() {
        sway_.reset();
        ScreencopyScreenSource source(QByteArray("/nonexistent/wayland-socket"));
        QVERIFY(!source.displays());
        QVERIFY(!source.captureOn(QRect(0, 0, 100, 100), QRect(0, 0, 10, 10)));
    }
};

QTEST_GUILESS_MAIN(ScreencopyScreenSourceTest)
#include "ScreencopyScreenSourceTest.moc"
