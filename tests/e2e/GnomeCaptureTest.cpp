// Velquin capturing text on a GNOME desktop (headless GNOME Shell) as a native Wayland client:
// once the user allowed the desktop's screenshots, the picker shows the portal's picture of the
// screen, dimmed, full-screen; a drag made with the seat's pointer selects a window's text, the
// text read from that picture lands on the clipboard, and the portal's file is gone from the user's
// folders. Where the user refused screenshots, no picker opens and Velquin says why.

#include "AccessibleTree.h"
#include "HeadlessGnome.h"
#include "MutterPointer.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "freedesktop/PortalScreenshotSource.h"

#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QPainter>
#include <QtTest>

using namespace velquin;

namespace {

constexpr QRgb white = 0xffffffff;
constexpr std::uint32_t escapeKeysym = 0xff1b;

/// `picture` under the picker's shade: a quarter of black over it.
QImage dimmed(const QImage& picture) {
    QImage shaded = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shaded);
    painter.fillRect(shaded.rect(), QColor(0, 0, 0, 64));
    return shaded;
}

} // namespace

class GnomeCaptureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessGnome> gnome_;
    std::unique_ptr<testing::MutterPointer> pointer_;
    std::unique_ptr<testing::ReceiverWindow> window_;
    QTemporaryDir dir_;
    QProcess velquin_;

    /// The screen as the user sees it, through the portal as Velquin reads it (without the
    /// pointer); null when the portal gave none.
    QImage screen() const {
        PortalScreenshotSource source(gnome_->bus("test-screenshots"), gnome_->socketPath());
        const auto shot = source.captureDisplays({QRect(0, 0, 1280, 800)});
        const QList<QImage>* images = std::get_if<QList<QImage>>(&shot);
        return images && images->size() == 1 ? images->first() : QImage();
    }

    QString clipboard() const {
        QProcess paste;
        paste.setProcessEnvironment(gnome_->environment());
        paste.start("wl-paste", {"--no-newline"});
        return paste.waitForFinished(10000) ? QString::fromUtf8(paste.readAllStandardOutput())
                                            : QString();
    }

    bool capture() {
        QProcess command;
        command.setProcessEnvironment(velquin_.processEnvironment());
        command.start(VELQUIN_BINARY, {"--capture"});
        return command.waitForFinished(20000) && command.exitCode() == 0;
    }

    /// Whether a window of Velquin's shows, as the accessibility bus lists them: during a capture,
    /// the picker. Velquin has its picture of the screen by then, and the test's own do not cross
    /// its request: GNOME answers one screenshot at a time and drops the other.
    bool windowShown() {
        const auto nodes = testing::AccessibleTree::read(velquin_.processId(), 20000,
                                                         gnome_->bus("picker-reader"));
        return nodes && !nodes->isEmpty();
    }

    /// Whether `shown` is `expected`, within 3 per channel, but where GNOME shows its banners in
    /// front of a full-screen window (the top of the screen's middle, where its clock also ticks)
    /// and around the receiver's `text`, where its cursor blinks. What differs goes to `seen`.
    static bool matches(const QImage& expected, const QImage& shown, const QRect& text,
                        QString& seen) {
        if (shown.size() != expected.size()) {
            seen = QString("a picture of %1x%2").arg(shown.width()).arg(shown.height());
            return false;
        }
        const QRect banners(expected.width() / 4, 0, expected.width() / 2, expected.height() / 6);
        const QRect cursor = text.isValid() ? text.adjusted(-4, -4, 4, 4) : QRect();
        int differing = 0;
        seen.clear();
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y), got = shown.pixel(x, y);
                if (std::abs(qRed(want) - qRed(got)) <= 3 &&
                    std::abs(qGreen(want) - qGreen(got)) <= 3 &&
                    std::abs(qBlue(want) - qBlue(got)) <= 3)
                    continue;
                if (banners.contains(x, y) || cursor.contains(x, y))
                    continue;
                if (++differing <= 5)
                    seen += QString(" (%1, %2) is %3 instead of %4;")
                                .arg(x)
                                .arg(y)
                                .arg(QColor(got).name(), QColor(want).name());
            }
        }
        if (differing > 0)
            seen = QString("%1 pixels differ:").arg(differing) + seen;
        return differing == 0;
    }

    /// The screen once it has held still for half a second, but for what `matches` leaves out:
    /// a window whose focus went elsewhere for a moment (to wl-paste, which takes it to read the
    /// clipboard, or to the picker) takes its look back. Null when it did not settle in time.
    QImage stillScreen() const {
        QImage last = screen();
        QElapsedTimer held;
        held.start();
        const bool still = QTest::qWaitFor(
            [&] {
                const QImage now = screen();
                QString seen;
                if (now.isNull() || !matches(last, now, textOn(last), seen)) {
                    last = now;
                    held.restart();
                    return false;
                }
                return held.elapsed() >= 500;
            },
            15000);
        return still ? last : QImage();
    }

    /// Where the receiver's text shows on `screen`: the lowest run of rows with dark pixels on
    /// the white page that holds the middle of the screen (the window is larger than half the
    /// screen, wherever GNOME puts it), and the columns they take there.
    static QRect textOn(const QImage& screen) {
        const QPoint middle = screen.rect().center();
        if (screen.isNull() || screen.pixel(middle) != white)
            return {};
        int left = middle.x(), right = middle.x(), bottom = middle.y();
        while (left > 0 && screen.pixel(left - 1, middle.y()) == white)
            --left;
        while (right < screen.width() - 1 && screen.pixel(right + 1, middle.y()) == white)
            ++right;
        while (bottom < screen.height() - 1 && screen.pixel(middle.x(), bottom + 1) == white)
            ++bottom;
        const auto darkColumns = [&](int y) {
            QList<int> columns;
            for (int x = left; x <= right; ++x)
                if (qGray(screen.pixel(x, y)) < 128)
                    columns << x;
            return columns;
        };
        int y = bottom;
        while (y >= 0 && darkColumns(y).isEmpty())
            --y;
        QRect text;
        for (; y >= 0; --y) {
            const QList<int> columns = darkColumns(y);
            if (columns.isEmpty())
                break;
            text |= QRect(QPoint(columns.first(), y), QPoint(columns.last(), y));
        }
        return text;
    }

    /// The Cancel button of Velquin's alert about the screen, once the alert shows (within
    /// `timeoutMs`); the elements of Velquin's windows go to `seen`.
    std::optional<testing::AccessibleNode> screenAlert(QList<testing::AccessibleNode>& seen,
                                                       int timeoutMs) {
        const QDBusConnection session = gnome_->bus("alert-reader");
        std::optional<testing::AccessibleNode> cancel;
        const auto read = [&] {
            const auto nodes = testing::AccessibleTree::read(velquin_.processId(), 20000, session);
            seen = nodes.value_or(QList<testing::AccessibleNode>{});
            cancel = testing::AccessibleTree::find(seen, "Velquin cannot read the screen")
                         ? testing::AccessibleTree::find(seen, "Cancel", "push button")
                         : std::nullopt;
            return cancel.has_value();
        };
        return QTest::qWaitFor(read, timeoutMs) ? cancel : std::nullopt;
    }

private slots:
    void initTestCase() {
        gnome_ = std::make_unique<testing::HeadlessGnome>();
        QVERIFY2(gnome_->started(), qPrintable(gnome_->failure()));
        pointer_ = std::make_unique<testing::MutterPointer>(gnome_->bus("gnome-seat-pointer"),
                                                            QRect(0, 0, 1280, 800));
        QVERIFY2(pointer_->valid(), "the desktop's seat got no pointer");
        // Allowed once, as the user does in the desktop's dialog.
        QVERIFY(gnome_->setScreenshotPermission("yes"));

        window_ = testing::readyReceiver(dir_.filePath("shown.txt"), gnome_->environment(),
                                         testing::ReceiverWindow::Toolkit::qt,
                                         {"--show", "Quarterly report ready"});
        QVERIFY2(window_, "the receiving window did not come up");

        const QString config = dir_.filePath("config");
        QVERIFY(testing::writeVelquinSettings(config, ""));
        QProcessEnvironment environment =
            testing::velquinEnvironment(config, gnome_->environment());
        // Its windows on the accessibility bus, as with a screen reader running: the test sees
        // there when the picker or the alert shows.
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        velquin_.setProcessEnvironment(environment);
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        WAIT_VERIFY2(gnome_->bus().interface()->isServiceRegistered("app.velquin.Velquin"),
                     "Velquin did not come up on the GNOME desktop", 30000);
    }

    void cleanupTestCase() {
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
        window_.reset();
        pointer_.reset();
        gnome_.reset();
    }

    void cleanup() {
        // A picker or an alert that a failed check left open goes, as Escape closes either.
        if (windowShown()) {
            QVERIFY(gnome_->keyboard().keysym(escapeKeysym, true));
            QVERIFY(gnome_->keyboard().keysym(escapeKeysym, false));
            WAIT_VERIFY2(!windowShown(), "a window of Velquin's stayed open", 10000);
        }
    }

    void aDraggedRegionIsRecognizedOntoTheClipboard() {
        QVERIFY(gnome_->run("wl-copy", {}, "before"));
        // Away from the text, as a user's pointer would be.
        QVERIFY(pointer_->moveTo({1270, 790}));
        const QImage before = stillScreen();
        const QRect text = textOn(before);
        QVERIFY2(text.width() > 100 && text.height() > 10,
                 qPrintable(QString("no text on the receiver's page, found %1x%2 at %3,%4")
                                .arg(text.width())
                                .arg(text.height())
                                .arg(text.x())
                                .arg(text.y())));
        const QStringList kept = gnome_->pictures();

        QVERIFY(capture());
        WAIT_VERIFY2(windowShown(), "no picker showed", 20000);
        // Velquin read the portal's file before it showed the picture, and removed it.
        QCOMPARE(gnome_->pictures(), kept);
        // The screen as it was, dimmed by a quarter, from edge to edge: the top bar too.
        const QImage shade = dimmed(before);
        QString seen;
        WAIT_VERIFY2(matches(shade, screen(), text, seen),
                     qPrintable("the picker does not cover the screen: " + seen), 10000);

        const QRect drag = text.adjusted(-10, -10, 10, 10);
        QVERIFY(pointer_->moveTo(drag.topLeft()));
        QVERIFY(pointer_->button(true));
        QVERIFY(pointer_->moveTo(drag.center()));
        QVERIFY(pointer_->moveTo(drag.bottomRight()));
        QVERIFY(pointer_->button(false));
        WAIT_VERIFY2(screen().pixel(before.rect().center()) == white,
                     "the picker stayed after the drag", 10000);
        QString copied;
        WAIT_VERIFY2((copied = clipboard()) == "Quarterly report ready",
                     qPrintable("the clipboard holds \"" + copied + "\""), 30000);
    }

    void aRightClickOrEscapeCancels_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("right click") << false;
        QTest::newRow("Escape") << true;
    }
    void aRightClickOrEscapeCancels() {
        QFETCH(bool, escape);
        QVERIFY(gnome_->run("wl-copy", {}, "kept"));
        QVERIFY(pointer_->moveTo({1270, 790}));
        const QImage before = stillScreen();
        const QRect text = textOn(before);
        QVERIFY2(text.isValid(), "the receiver's page does not show");
        QVERIFY(capture());
        WAIT_VERIFY2(windowShown(), "no picker showed", 20000);
        QString seen;
        WAIT_VERIFY2(matches(dimmed(before), screen(), text, seen),
                     qPrintable("the picker does not cover the screen: " + seen), 10000);
        QVERIFY(pointer_->moveTo({640, 400}));
        if (escape) {
            QVERIFY(gnome_->keyboard().keysym(escapeKeysym, true));
            QVERIFY(gnome_->keyboard().keysym(escapeKeysym, false));
        } else {
            QVERIFY(pointer_->button(true, true));
            QVERIFY(pointer_->button(false, true));
        }
        WAIT_VERIFY2(screen().pixel(before.rect().center()) == white, "the picker stayed", 10000);
        QCOMPARE(clipboard(), QString("kept"));
    }

    void aRefusalOpensNoPicker() {
        QVERIFY(gnome_->run("wl-copy", {}, "kept"));
        QVERIFY(gnome_->setScreenshotPermission("no"));
        QVERIFY(capture());
        QList<testing::AccessibleNode> seen;
        const std::optional<testing::AccessibleNode> cancel = screenAlert(seen, 30000);
        QVERIFY2(cancel, qPrintable("Velquin said nothing about the screen; its windows: " +
                                    testing::AccessibleTree::summary(seen)));
        QVERIFY(testing::AccessibleTree::press(*cancel, true, 15000, gnome_->bus("alert-reader")));
        WAIT_VERIFY2(!screenAlert(seen, 0), "the alert stayed", 10000);
        // The capture has ended: nothing dims the screen (seen through the test's own
        // screenshots, allowed again), and nothing was copied.
        QVERIFY(gnome_->setScreenshotPermission("yes"));
        const QImage shown = screen();
        QVERIFY(!shown.isNull());
        QCOMPARE(QColor(shown.pixel(shown.rect().center())).name(), QColor(white).name());
        QCOMPARE(clipboard(), QString("kept"));
    }
};

QTEST_GUILESS_MAIN(GnomeCaptureTest)
#include "GnomeCaptureTest.moc"
