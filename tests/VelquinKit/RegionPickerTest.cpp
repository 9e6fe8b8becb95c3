/*
 * Drives region selection with made-up presses and drags, from the bare marquee view through a
 * panel that places the rectangle on its screen to the picker that runs several panels and reports
 * one result. A release reaches the completion callback within the same call, so results are
 * checked at once; only opening on a frozen picture has to be waited for. The active picker and
 * the override cursor are shared by the whole process, so a test that opens a picker also ends it
 * before returning. The last test reads the drawn pixels instead of the callbacks.
 */
#include "RegionPicker/RegionPicker.h"
#include "RegionPicker/FrozenScreenPicking.h"
#include "RegionPicker/MarqueeView.h"
#include "RegionPicker/SelectionPanel.h"
#include "WaitFor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace velquin;
using Selection = std::optional<RegionSelection>;

namespace {

/// The whole screen as one picture, white with a red square at (100, 50), or a failure.
struct PictureSource : ScreenSource {
    // Set before picking starts, this makes captureDisplays return the failure in place of a
    // picture.
    std::optional<ScreenFailure> failure;
    std::optional<QList<QRect>> displays() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The corner stays in the screen's own coordinates while the size is in device pixels: an
        // 800x600 screen at ratio 2 is listed as 1600x1200.
        return QList<QRect>{QRect(screen->geometry().topLeft(),
                                  screen->geometry().size() * screen->devicePixelRatio())};
    }
    std::optional<QImage> capture(const QRect&) override { return std::nullopt; }
    std::variant<QList<QImage>, ScreenFailure>
    captureDisplays(const QList<QRect>& displays) override {
        if (failure)
            return *failure;
        QImage picture(displays.first().size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The painter is a temporary, so it has finished with the image before the list below
        // takes it. The square covers x 100 to 139 and y 50 to 79.
        QPainter(&picture).fillRect(100, 50, 40, 30, Qt::red);
        return QList<QImage>{picture};
    }
};

} // namespace

class RegionPickerTest : public QObject {
    Q_OBJECT

    static QImage whiteScreen(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

private slots:
    void drags_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("selected"); // empty: nothing selected, the picker stays
        QTest::newRow("click without drag") << QPointF(50, 50) << QPointF(50, 50) << QRectF();
        QTest::newRow("3 by 300") << QPointF(10, 10) << QPointF(13, 310) << QRectF();
        // The limit of 4 applies to the drag before rounding: from y 10 to 13.9 is 3.9 and is
        // refused, though rounded out it would span 10 to 14.
        QTest::newRow("300 by 3.9") << QPointF(10, 10) << QPointF(310, 13.9) << QRectF();
        QTest::newRow("exactly 4 by 4")
            << QPointF(10, 10) << QPointF(14, 14) << QRectF(10, 10, 4, 4);
        // Left and top round down, right and bottom round up: 10.3 to 14.4 becomes 10 to 15, and
        // 20.6 to 24.7 becomes 20 to 25, hence 5 by 5.
        QTest::newRow("rounded out")
            << QPointF(10.3, 20.6) << QPointF(14.4, 24.7) << QRectF(10, 20, 5, 5);
        QTest::newRow("right to left, bottom to top")
            << QPointF(14.4, 24.7) << QPointF(10.3, 20.6) << QRectF(10, 20, 5, 5);
        // The view is 800x600 and the drag ends at (850, 650): the rectangle is not clipped to the
        // view.
        QTest::newRow("beyond the view is kept")
            << QPointF(790, 590) << QPointF(850, 650) << QRectF(790, 590, 60, 60);
    }
    void drags() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QRectF, selected);
        MarqueeView view(QRectF(0, 0, 800, 600), std::nullopt, {});
        std::optional<QRectF> received;
        view.onSelected = [&](const QRectF& r) { received = r; };
        view.pressAt(from);
        QCOMPARE(view.current(), QRectF());
        view.dragTo(to);
        view.releaseAt();
        // The release forgets the starting point whether or not the drag was accepted; otherwise a
        // later move would go on stretching the old rectangle.
        QVERIFY(!view.start());
        if (selected.isNull()) {
            QVERIFY(!received);
            QCOMPARE(view.current(), QRectF()); // the hole is gone, ready for another drag
        } else {
            QCOMPARE(received, std::optional<QRectF>(selected));
        }
    }

    void draggingWithoutAPressDoesNothing() {
        MarqueeView view(QRectF(0, 0, 800, 600), std::nullopt, {});
        view.dragTo(QPointF(100, 100));
        QCOMPARE(view.current(), QRectF());
    }

    void aPanelGivesGlobalCoordinatesWithItsScreen() {
        // The screen begins at x = 1440, so a local x of 100 becomes 1540. The scale of 2 is
        // passed along and does not multiply the rectangle, which stays 50 by 40.
        SelectionPanel panel(QRectF(1440, 0, 1920, 1080), 2.0, std::nullopt);
        Selection received;
        bool finished = false;
        panel.onFinished = [&](const Selection& s) {
            finished = true;
            received = s;
        };
        panel.overlay()->pressAt(QPointF(100, 200));
        panel.overlay()->dragTo(QPointF(150, 240));
        panel.overlay()->releaseAt();
        QVERIFY(finished);
        QCOMPARE(received, Selection(RegionSelection{QRectF(1540, 200, 50, 40),
                                                     QRectF(1440, 0, 1920, 1080), 2.0}));
    }

    void cancelling_data() {
        QTest::addColumn<int>("key"); // 0: a right click
        QTest::addColumn<bool>("ends");
        QTest::newRow("escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("right click") << 0 << true;
        QTest::newRow("another key") << int(Qt::Key_A) << false;
        QTest::newRow("return") << int(Qt::Key_Return) << false;
    }
    void cancelling() {
        QFETCH(int, key);
        QFETCH(bool, ends);
        SelectionPanel panel(QRectF(0, 0, 400, 300), 1.0, std::nullopt);
        int calls = 0;
        // Starts out filled, so that finding it empty later proves the callback delivered an empty
        // selection.
        Selection received = RegionSelection{};
        panel.onFinished = [&](const Selection& s) {
            ++calls;
            received = s;
        };
        // Keys go to the panel itself, whereas the right click goes to the overlay that covers it.
        if (key)
            QTest::keyClick(&panel, Qt::Key(key));
        else
            QTest::mouseClick(panel.overlay(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(calls, ends ? 1 : 0);
        if (ends)
            QVERIFY(!received);
    }

    void aNewPickerEndsTheOpenOneAndPanelsLeaveBeforeTheCompletion() {
        auto* first = new SelectionPanel(QRectF(0, 0, 400, 300), 1.0, std::nullopt);
        QList<Selection> firstResults;
        RegionPicker::pick({first}, [&](const Selection& s) { firstResults.append(s); });
        QVERIFY(RegionPicker::active());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QVERIFY(first->isVisible());

        auto* second = new SelectionPanel(QRectF(0, 0, 400, 300), 1.0, std::nullopt);
        // Starts as true, so only a callback that runs after the panel was hidden can turn it
        // false.
        bool secondVisibleAtEnd = true;
        Selection secondResult;
        RegionPicker::pick({second}, [&](const Selection& s) {
            secondVisibleAtEnd = second->isVisible();
            secondResult = s;
        });
        // Opening the second picker finishes the first inside the same call, with exactly one
        // empty result.
        QCOMPARE(firstResults, QList<Selection>{std::nullopt});
        QCOMPARE(RegionPicker::active()->keyPanel(), second);

        second->overlay()->pressAt(QPointF(10, 10));
        second->overlay()->dragTo(QPointF(30, 30));
        second->overlay()->releaseAt();
        QVERIFY(!secondVisibleAtEnd);
        QCOMPARE(secondResult,
                 Selection(RegionSelection{QRectF(10, 10, 20, 20), QRectF(0, 0, 400, 300), 1.0}));
        QCOMPARE(RegionPicker::active(), nullptr);
        // Override cursors form a stack, so a null here shows that both pickers removed the one
        // they had set.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Later events from a panel being torn down find no picker.
        second->overlay()->onCancelled();
        QCOMPARE(firstResults.size(), 1);
    }

    void theKeyPanelIsTheOneUnderThePointer() {
        QCursor::setPos(QPoint(500, 100));
        auto* left = new SelectionPanel(QRectF(0, 0, 400, 300), 1.0, std::nullopt);
        auto* right = new SelectionPanel(QRectF(400, 0, 400, 300), 1.0, std::nullopt);
        int calls = 0;
        RegionPicker::pick({left, right}, [&](const Selection&) { ++calls; });
        // Some platforms do not let a program move the pointer, so the key panel is compared only
        // if the move took effect. At x = 500 the pointer is over the right panel, which begins at
        // 400.
        if (QCursor::pos() == QPoint(500, 100))
            QCOMPARE(RegionPicker::active()->keyPanel(), right);
        RegionPicker::active()->finish(std::nullopt);
        QCOMPARE(calls, 1);
    }

    void aFrozenPickerGivesThePixelsItShowed() {
        auto source = std::make_shared<PictureSource>();
        FrozenScreenPicking picking(source);
        std::optional<RegionPicking::Outcome> outcome;
        picking.pickRegion(std::nullopt, [&](const RegionPicking::Outcome& o) { outcome = o; });
        // The picture is fetched before the picker opens, so there is no panel to drag on right
        // after pickRegion.
        WAIT_VERIFY2(RegionPicker::active(), "the picker did not open", 10000);
        SelectionPanel* panel = RegionPicker::active()->keyPanel();
        QVERIFY(panel);
        // Over the red square and the white around it.
        panel->overlay()->pressAt(QPointF(90, 50));
        panel->overlay()->dragTo(QPointF(140, 80));
        panel->overlay()->releaseAt();
        QVERIFY(outcome);
        QVERIFY(outcome->selection);
        QVERIFY(!outcome->failure);
        // The drag covers x 90 to 140 and y 50 to 80. At a device pixel ratio of 1, pixel (5, 15)
        // is screen (95, 65), still white; (10, 0) is (100, 50), the square's first pixel; and
        // (49, 29) is (139, 79), its last.
        QCOMPARE(outcome->pixels.size(), QSize(50, 30));
        QCOMPARE(QColor(outcome->pixels.pixel(5, 15)), QColor(Qt::white));
        QCOMPARE(QColor(outcome->pixels.pixel(10, 0)), QColor(Qt::red));
        QCOMPARE(QColor(outcome->pixels.pixel(49, 29)), QColor(Qt::red));
    }

    void aFrozenPickerThatGetsNoPictureDoesNotOpen_data() {
        QTest::addColumn<ScreenFailure>("failure");
        QTest::newRow("refused") << ScreenFailure::refused;
        QTest::newRow("unanswered") << ScreenFailure::unanswered;
    }
    void aFrozenPickerThatGetsNoPictureDoesNotOpen() {
        QFETCH(ScreenFailure, failure);
        auto source = std::make_shared<PictureSource>();
        source->failure = failure;
        FrozenScreenPicking picking(source);
        std::optional<RegionPicking::Outcome> outcome;
        picking.pickRegion(std::nullopt, [&](const RegionPicking::Outcome& o) { outcome = o; });
        // With no picker opening, the outcome itself is the only thing to wait for.
        WAIT_VERIFY2(outcome, "the picker never ended", 10000);
        QCOMPARE(outcome->failure, std::optional(failure));
        QVERIFY(!outcome->selection);
        QCOMPARE(RegionPicker::active(), nullptr);
    }

    void drawing_data() {
        QTest::addColumn<QRectF>("hole");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("hintDrawn");
        QTest::newRow("dimming only") << QRectF() << QString() << false;
        QTest::newRow("hint without a rectangle") << QRectF() << QString("Drag") << true;
        QTest::newRow("no hint over a rectangle")
            << QRectF(20, 20, 60, 40) << QString("Drag") << false;
        // With a width of 0 there is no rectangle to show yet, so the hint must stay although a
        // drag is under way.
        QTest::newRow("a vertical drag keeps the hint")
            << QRectF(20, 20, 0, 40) << QString("Drag") << true;
    }
    void drawing() {
        QFETCH(QRectF, hole);
        QFETCH(QString, hint);
        QFETCH(bool, hintDrawn);
        const QSize size(300, 300);
        MarqueeView view(QRectF(QPointF(), size),
                         hint.isEmpty() ? std::nullopt : std::optional<QString>(hint),
                         whiteScreen(size));
        view.resize(size);
        // isNull() needs both sides to be 0, so the purely vertical hole of 0 by 40 is still
        // dragged.
        if (!hole.isNull()) {
            view.pressAt(hole.topLeft());
            view.dragTo(hole.bottomRight());
        }
        const QImage shot = view.grab().toImage();
        // White dimmed by black at 25 %.
        QVERIFY(qAbs(qGray(shot.pixel(5, 5)) - 191) <= 1);
        if (hole.width() > 0) {
            QCOMPARE(qGray(shot.pixel(hole.center().toPoint())), 255);
            // One pixel left of the hole is full white, not the dimmed 191, so the rectangle's
            // frame is drawn outside the selected pixels.
            QCOMPARE(qGray(shot.pixel(int(hole.left()) - 1, int(hole.center().y()))), 255);
        }
        // The hint's dark box sits a third of the way down, centred.
        const bool dark = qGray(shot.pixel(150, 100)) < 120;
        // The test hole ends at x = 80 and y = 60, short of the sampled point (150, 100). Without
        // the hint that point is dimmed white, about 191, well above the limit of 120.
        QCOMPARE(dark, hintDrawn);
    }
};

// Panels are widgets and the picker sets the cursor, so these tests need a full GUI application.
QTEST_MAIN(RegionPickerTest)
#include "RegionPickerTest.moc"
