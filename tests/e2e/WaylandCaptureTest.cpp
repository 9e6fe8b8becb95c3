// Velquin capturing text on a wlroots desktop (headless sway) as a native Wayland client: the
// picker shows a frozen picture of the screen full-screen, a drag made with the seat's pointer
// selects a window's text, and the text read through the compositor's screen copy lands on the
// clipboard.

#include "HeadlessSway.h"
#include "ReceiverWindow.h"
#include "SeatKeyboard.h"
#include "SeatPointer.h"
#include "WaitFor.h"
#include "wayland/ScreencopyScreenSource.h"

#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace velquin;

// One headless compositor and one Velquin process are started in initTestCase and shared by the
// tests, which Qt Test runs in the order they are declared. A test seeds the clipboard with
// wl-copy, asks for a capture through a second Velquin command, waits for the picker in sway's
// window tree, then acts through the seat's pointer or a sway command. The result is read back
// with wl-paste. State carries over from test to test, so one that leaves the picker open disturbs
// those after it.
class WaylandCaptureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessSway> sway_;
    std::unique_ptr<testing::SeatKeyboard> keyboard_;
    std::unique_ptr<testing::SeatPointer> pointer_;
    QTemporaryDir dir_;
    QProcess velquin_;

    // Read by a separate client, with no newline added so that texts compare exactly. A wl-paste
    // that does not finish within 10 s gives a null string, which compares equal to an empty one.
    QString clipboard() const {
        QProcess paste;
        paste.setProcessEnvironment(sway_->environment());
        paste.start("wl-paste", {"--no-newline"});
        return paste.waitForFinished(10000) ? QString::fromUtf8(paste.readAllStandardOutput())
                                            : QString();
    }

    /// Whether a window of Velquin's covers the output full-screen: the picker.
    bool pickerShown() const {
        QProcess tree;
        tree.setProcessEnvironment(sway_->environment());
        tree.start("swaymsg", {"-s", sway_->ipcSocketPath(), "-t", "get_tree", "-r"});
        if (!tree.waitForFinished(10000))
            return false;
        const QByteArray json = tree.readAllStandardOutput();
        // A named std::function, because the lambda has to call itself for child containers.
        std::function<bool(const QJsonObject&)> walk = [&](const QJsonObject& node) {
            if (node.value("fullscreen_mode").toInt() == 1 &&
                node.value("app_id").toString().contains("velquin", Qt::CaseInsensitive) &&
                node.value("visible").toBool())
                return true;
            // Sway lists floating windows apart from tiled ones, so both lists are walked.
            for (const char* children : {"nodes", "floating_nodes"})
                for (const QJsonValue& child : node.value(children).toArray())
                    if (walk(child.toObject()))
                        return true;
            return false;
        };
        // Output that is not JSON becomes an empty object, which counts as no picker.
        return walk(QJsonDocument::fromJson(json).object());
    }

    // True means that the command exited with code 0, not that the picker is on screen yet:
    // callers wait for pickerShown() afterwards.
    bool capture() {
        QProcess command;
        command.setProcessEnvironment(velquin_.processEnvironment());
        command.start(VELQUIN_BINARY, {"--capture"});
        return command.waitForFinished(20000) && command.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        // The compositor comes first because the keyboard, the pointer and Velquin's environment
        // are all made from it.
        sway_ = std::make_unique<testing::HeadlessSway>();
        QVERIFY2(sway_->started(), qPrintable(sway_->failure()));
        keyboard_ = std::make_unique<testing::SeatKeyboard>(sway_->socketPath(), "us");
        QVERIFY2(keyboard_->valid(), "the desktop's seat got no keyboard");
        pointer_ =
            std::make_unique<testing::SeatPointer>(sway_->socketPath(), QRect(0, 0, 1280, 800));
        QVERIFY2(pointer_->valid(), "the desktop's seat got no pointer");

        const QString config = dir_.filePath("config");
        QVERIFY(testing::writeVelquinSettings(config, ""));
        velquin_.setProcessEnvironment(testing::velquinEnvironment(config, sway_->environment()));
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        // Asked on the desktop's own bus, the one sway_ provides.
        WAIT_VERIFY2(sway_->bus().interface()->isServiceRegistered("app.velquin.Velquin"),
                     "Velquin did not come up on the Wayland desktop", 30000);
    }

    void cleanupTestCase() {
        // Skipped when Velquin is not running, for example after a setup that failed before
        // starting it.
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
        // The seat's devices go before the compositor they were made on.
        pointer_.reset();
        keyboard_.reset();
        sway_.reset();
    }

    void aDraggedRegionIsRecognizedOntoTheClipboard() {
        auto window = testing::readyReceiver(dir_.filePath("shown.txt"), sway_->environment(),
                                             testing::ReceiverWindow::Toolkit::qt,
                                             {"--show", "Quarterly report ready"});
        QVERIFY(window);
        // A known other text, so that a later match has to come from the capture.
        QVERIFY(sway_->run("wl-copy", {}, "before"));
        // Headless sway draws the pointer into the screen's pixels, so the picker's picture shows
        // it where it was: away from the text, as a user's would be.
        QVERIFY(pointer_->moveTo({1270, 790}));
        QVERIFY(capture());
        WAIT_VERIFY2(pickerShown(), "the picker did not cover the screen", 20000);
        // The window's white, dimmed by a quarter: the picker's picture of the screen.
        ScreencopyScreenSource screen(sway_->socketPath());
        QRgb middle = 0;
        // Three quarters of white is 255 * 0.75 = 191, and 188 to 194 pass. An undimmed window
        // (255) or a failed copy (0) keeps the wait going, and `middle` lives outside the lambda
        // for the failure message.
        WAIT_VERIFY2(
            [&] {
                const auto picture =
                    screen.captureOn(QRect(0, 0, 1280, 800), QRect(640, 400, 1, 1));
                middle = picture ? picture->pixel(0, 0) : 0;
                return std::abs(qGray(middle) - 191) <= 3;
            }(),
            qPrintable(QString("the middle of the screen is gray %1, not dimmed white")
                           .arg(qGray(middle))),
            10000);
        // The drag spans (8, 8) to (620, 110), with a stop on the way so that motion arrives while
        // the button is down.
        QVERIFY(pointer_->moveTo({8, 8}));
        QVERIFY(pointer_->button(true));
        QVERIFY(pointer_->moveTo({300, 60}));
        QVERIFY(pointer_->moveTo({620, 110}));
        QVERIFY(pointer_->button(false));
        QString seen;
        // Kept in `seen` so that the message shows the text that was compared.
        WAIT_VERIFY2((seen = clipboard()) == "Quarterly report ready",
                     qPrintable("the clipboard holds \"" + seen + "\""), 30000);
        // Checked once without waiting: the picker has to be gone by the time the text arrives.
        QVERIFY(!pickerShown());
    }

    void aRightClickCancels() {
        QVERIFY(sway_->run("wl-copy", {}, "kept"));
        QVERIFY(capture());
        WAIT_VERIFY2(pickerShown(), "the picker did not cover the screen", 20000);
        QVERIFY(pointer_->moveTo({400, 300}));
        // The second argument picks the right button.
        QVERIFY(pointer_->button(true, true));
        QVERIFY(pointer_->button(false, true));
        WAIT_VERIFY2(!pickerShown(), "the picker stayed", 10000);
        QCOMPARE(clipboard(), QString("kept"));
    }

    // The added output stays, so a test placed after this one would run on two screens.
    void anOutputAddedEndsThePicker() {
        QVERIFY(sway_->run("wl-copy", {}, "kept"));
        QVERIFY(capture());
        WAIT_VERIFY2(pickerShown(), "the picker did not cover the screen", 20000);
        QVERIFY(sway_->command("create_output"));
        WAIT_VERIFY2(!pickerShown(), "the picker stayed over the changed screens", 10000);
        QCOMPARE(clipboard(), QString("kept"));
    }
};

QTEST_GUILESS_MAIN(WaylandCaptureTest)
#include "WaylandCaptureTest.moc"
