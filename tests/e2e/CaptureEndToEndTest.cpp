// Velquin capturing text from a real window on the test run's X server, started by its real
// shortcut, with the region dragged by real pointer events.

#include "AccessibilityBus.h"
#include "FakeNotificationServer.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XServers.h"
#include "freedesktop/AtspiSelectedText.h"
#include "x11/Xcb.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <xcb/xtest.h>

using namespace velquin;

namespace {

// X keycodes name keys, not symbols; which symbol a key gives depends on the server's layout,
// which is why the tests set "us" before Velquin starts.
constexpr xcb_keycode_t controlKey = 37, altKey = 64, escapeKey = 9, cKey = 54;

/// A window showing a text, focused.
class Window : public testing::ReceiverWindow {
public:
    Window(const QString& out, const QString& text, bool selected,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QString& at = QString())
        : ReceiverWindow(out, arguments(text, selected, at), environment) {}

private:
    // Static because it runs while the base class is being constructed, before this object's own
    // part exists.
    static QStringList arguments(const QString& text, bool selected, const QString& at) {
        QStringList arguments{"--show", text};
        if (selected)
            arguments << "--select";
        if (!at.isEmpty())
            arguments << "--at" << at;
        return arguments;
    }
};

} // namespace

// One Velquin process is shared by the tests: initTestCase starts it, and a test that needs
// another scale or display stops it, starts its own and puts the usual one back through a scope
// guard. Input goes in through XTest on x_, and results come back through the clipboard and the
// fake notification server. A test that checks notifications clears the recorded list just before
// its request, so that the exact list of titles it compares belongs to that request alone.
class CaptureEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Carries both the injected input and the pointer probes, so these act on whichever display it
    // is connected to; aRegionOnASecondScreen swaps it for a while.
    xcb::Connection x_;
    fakes::FakeNotificationServer notifications_;
    // A panel for Velquin's icon, as on a usual desktop (without one Velquin says so in a
    // notification).
    fakes::FakeStatusNotifierWatcher tray_;
    QProcess velquin_;

    void key(xcb_keycode_t code, bool press) { testing::fakeKey(x_.get(), code, press); }
    void pointerTo(int x, int y) {
        xcb_screen_t* screen = xcb::screen(x_.get());
        // Detail 0 makes the motion absolute: x and y are device pixels from the root window's
        // corner, whatever scale Velquin runs at.
        xcb_test_fake_input(x_.get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
                            int16_t(x), int16_t(y), 0);
        // xcb buffers requests, so without this the motion could still be waiting in the client
        // while the test goes on.
        xcb::sync(x_.get());
    }
    void button(int number, bool press) {
        // A button event carries no position of its own here; it happens where the last pointerTo
        // left the pointer.
        xcb_test_fake_input(x_.get(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                            uint8_t(number), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb::sync(x_.get());
    }
    /// Velquin on this display, its windows scaled by `scale` when given.
    void startVelquin(const QString& scale, const QByteArray& display = QByteArray()) {
        QProcessEnvironment env = testing::velquinEnvironment(dir_.filePath("config"));
        if (!display.isEmpty())
            env.insert("DISPLAY", QString::fromLatin1(display));
        if (!scale.isEmpty())
            env.insert("QT_SCALE_FACTOR", scale);
        velquin_.setProcessEnvironment(env);
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        // Read before the start, because the counter runs on across restarts: if it stands at 1
        // from an earlier Velquin, only a 2 shows that the new one has asked.
        const int asked = notifications_.informationRequests;
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        // The name is this one's (not a Velquin still leaving from before).
        WAIT_VERIFY(bus->isServiceRegistered("app.velquin.Velquin") &&
                        qint64(bus->servicePid("app.velquin.Velquin").value()) ==
                            velquin_.processId(),
                    20000);
        // Ready once it has asked for the notification server, after taking its shortcuts.
        WAIT_VERIFY(notifications_.informationRequests > asked, 10000);
    }
    void stopVelquin() {
        velquin_.terminate();
        QVERIFY(testing::awaitExit(velquin_, 10000));
        auto* bus = QDBusConnection::sessionBus().interface();
        // The exit alone is not enough: a launch hands its request to the Velquin that owns the
        // name, so the next start must find the name free.
        WAIT_VERIFY(!bus->isServiceRegistered("app.velquin.Velquin"), 5000);
    }
    // The modifiers go down first and come up last, so C arrives with both held, and no key stays
    // down to alter a later Escape or drag.
    void pressCaptureShortcut() {
        key(controlKey, true);
        key(altKey, true);
        key(cKey, true);
        key(cKey, false);
        key(altKey, false);
        key(controlKey, false);
    }
    /// Waits until another client holds the pointer (the picker is open) or, with `held` false,
    /// until nobody does.
    bool pointerHeld(bool held = true) {
        // The probe grabs the pointer for a moment: probing without pause, under load, took it
        // each time the picker tried to, until the picker gave up.
        QElapsedTimer sinceProbe;
        // True as soon as a probe finds the wanted state, false if 10 s pass without it. The wait
        // keeps the event loop running, so the fake services can answer Velquin meanwhile.
        return QTest::qWaitFor(
            [&] {
                // The timer is invalid before the first probe, so that one runs at once; later
                // ones are at least 200 ms apart, and false here just means "ask again".
                if (sinceProbe.isValid() && sinceProbe.elapsed() < 200)
                    return false;
                sinceProbe.start();
                xcb::Reply<xcb_grab_pointer_reply_t> grab(xcb_grab_pointer_reply(
                    x_.get(),
                    xcb_grab_pointer(x_.get(), 0, xcb::screen(x_.get())->root, 0,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                     XCB_CURRENT_TIME),
                    nullptr));
                // The server grants the grab only if no other client has the pointer, so success
                // answers "nobody holds it".
                if (grab && grab->status == XCB_GRAB_STATUS_SUCCESS) {
                    // Given back and sent at once, or the probe itself would keep the picker from
                    // taking the pointer.
                    xcb_ungrab_pointer(x_.get(), XCB_CURRENT_TIME);
                    xcb::sync(x_.get());
                    return !held;
                }
                return held; // somebody else holds the pointer
            },
            10000);
    }
    QStringList notificationTitles() const {
        QStringList titles;
        for (const auto& n : notifications_.notifications)
            titles << n.summary;
        return titles;
    }
    // Gives the clipboard a known content, so that a later change can be put down to the capture.
    void setClipboard(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        WAIT_COMPARE(QGuiApplication::clipboard()->text(), text, 5000);
    }

private slots:
    void initTestCase() {
        // Both fakes must be up before Velquin starts: startVelquin waits for a request to the
        // notification server, and a missing tray would add a notification to lists that are
        // compared exactly.
        QVERIFY(tray_.start());
        x_ = xcb::connect();
        QVERIFY(x_);
        QVERIFY(notifications_.start());
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));
        startVelquin(QString());
    }

    void cleanupTestCase() { stopVelquin(); }

    void aDraggedRegionIsRecognizedOntoTheClipboard_data() {
        QTest::addColumn<QString>("scale");
        QTest::newRow("one device pixel per pixel") << QString();
        QTest::newRow("two device pixels per pixel") << QString("2");
    }
    void aDraggedRegionIsRecognizedOntoTheClipboard() {
        QFETCH(QString, scale);
        // The first row uses the Velquin already running; only the scaled row needs a restart.
        if (!scale.isEmpty()) {
            stopVelquin();
            startVelquin(scale);
        }
        // A failed check returns from the test early, so the unscaled Velquin is brought back by a
        // guard rather than by a last statement.
        const auto restore = qScopeGuard([&] {
            if (!scale.isEmpty()) {
                stopVelquin();
                startVelquin(QString());
            }
        });
        Window window(dir_.filePath("shown.txt"), "Quarterly report ready", false);
        QVERIFY(window.ready());
        setClipboard("before");
        notifications_.notifications.clear();
        pressCaptureShortcut();
        QVERIFY2(pointerHeld(),
                 qPrintable("no picker; notified: " + notificationTitles().join(", ")));
        // The drag covers the same device pixels in both rows. At scale 2, Qt counts the corners
        // 8,8 and 620,110 as 4,4 and 310,55, and the region must still hold the same text.
        pointerTo(8, 8);
        button(1, true);
        pointerTo(300, 60);
        pointerTo(620, 110);
        button(1, false);
        WAIT_VERIFY(!notifications_.notifications.isEmpty(), 20000);
        QCOMPARE(notificationTitles(), QStringList{"Text copied"});
        QCOMPARE(notifications_.notifications.first().body, QString("Quarterly report ready"));
        WAIT_COMPARE(QGuiApplication::clipboard()->text(), QString("Quarterly report ready"), 5000);
    }

    void escapeOrARightClickCancels_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("right click") << false;
    }
    void escapeOrARightClickCancels() {
        QFETCH(bool, escape);
        Window window(dir_.filePath("shown.txt"), "Nothing to see", false);
        QVERIFY(window.ready());
        setClipboard("kept");
        notifications_.notifications.clear();
        pressCaptureShortcut();
        QVERIFY(pointerHeld());
        pointerTo(400, 300);
        if (escape) {
            key(escapeKey, true);
            key(escapeKey, false);
        } else {
            button(3, true);
            button(3, false);
        }
        // The picker lets go of the pointer, and nothing else happens: the next thing Velquin
        // says is the answer to a later request.
        QVERIFY(pointerHeld(false));
        // An empty clipboard makes the request below end in "Nothing to type", a notification that
        // serves as an end mark.
        setClipboard(QString());
        QProcess command;
        command.start(VELQUIN_BINARY, {"--type-clipboard"});
        QVERIFY(command.waitForFinished(20000));
        WAIT_VERIFY(!notifications_.notifications.isEmpty(), 10000);
        // Exactly one title: had the cancelled capture notified anything, it would stand in the
        // list before this one.
        QCOMPARE(notificationTitles(), QStringList{"Nothing to type"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void theCommandLineAsksTheRunningVelquin() {
        QProcess command;
        command.start(VELQUIN_BINARY, {"--capture"});
        // The second process ends by itself once it has passed the request on; the picker that
        // opens belongs to the first.
        QVERIFY(command.waitForFinished(20000));
        QCOMPARE(command.exitCode(), 0);
        QVERIFY(pointerHeld()); // the running Velquin opened its picker
        // Closes the picker, so that the next test finds the pointer free.
        key(escapeKey, true);
        key(escapeKey, false);
        QVERIFY(pointerHeld(false));
    }

    void aRegionOnASecondScreen() {
        // Two monitors side by side, of different sizes, on an X server of their own.
        testing::ExtraXServer server({"-screen", "0", "1440x600x24", "-noreset", "+extension",
                                      "XTEST", "+extension", "XInputExtension", "+extension",
                                      "XKEYBOARD", "+extension", "RANDR"});
        QVERIFY(server.started());
        const QString display = QString::fromLatin1(server.display());
        // Each size is pixels/millimetres, then the offset. The left monitor covers x 0 to 799 and
        // the right one starts at 800, together the 1440 of the screen; the right one is only 480
        // of the 600 pixels high.
        QVERIFY(testing::run(
            "xrandr", {"-d", display, "--setmonitor", "left", "800/200x600/150+0+0", "screen"}));
        QVERIFY(testing::run(
            "xrandr", {"-d", display, "--setmonitor", "right", "640/160x480/120+800+0", "none"}));
        QVERIFY(testing::run("setxkbmap", {"-display", display, "-layout", "us"}));

        stopVelquin();
        startVelquin(QString(), server.display());
        // Declared before displayEnv and after server, so it runs once DISPLAY is back to its old
        // value and while the extra server is still up for Velquin to quit on.
        const auto restore = qScopeGuard([&] {
            stopVelquin();
            startVelquin(QString());
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        Window window(dir_.filePath("shown.txt"), "Second screen text", false, env, "850,40");
        QVERIFY(window.ready());

        testing::ScopedEnv displayEnv("DISPLAY", server.display());
        // Connects to the display just put in DISPLAY and keeps the first connection in `main`,
        // which the guard below moves back.
        xcb::Connection main = std::exchange(x_, xcb::connect());
        const auto back = qScopeGuard([&] { x_ = std::move(main); });
        QVERIFY(x_);
        notifications_.notifications.clear();
        // The pointer starts on the left screen; the drag happens on the right one.
        pointerTo(400, 300);
        pressCaptureShortcut();
        QVERIFY2(pointerHeld(),
                 qPrintable("no picker; notified: " + notificationTitles().join(", ")));
        // From 856,46 to 1370,140 lies wholly on the right monitor: 56,46 to 570,140 counted from
        // its own corner.
        pointerTo(856, 46);
        button(1, true);
        pointerTo(1100, 90);
        pointerTo(1370, 140);
        button(1, false);
        WAIT_VERIFY(!notifications_.notifications.isEmpty(), 20000);
        QCOMPARE(notificationTitles(), QStringList{"Text copied"});
        // The text is read from the notification because this process's clipboard stays with the
        // display the test program was started on.
        QCOMPARE(notifications_.notifications.first().body, QString("Second screen text"));
    }

    void aSelectionIsCopiedWithoutThePicker() {
        // Must exist before the window, whose environment points it to this bus.
        testing::AccessibilityBus accessibility;
        QVERIFY(accessibility.ready());
        Window window(dir_.filePath("shown.txt"), "\n  Selected words \n", true,
                      testing::AccessibilityBus::servingEnvironment());
        QVERIFY(window.ready());
        // The window's widgets have reached the accessibility registry once they can be read.
        AtspiSelectedText reader(QString(), 1000);
        // The window selects its whole text, with the line breaks and outer spaces; the reader
        // gives it trimmed, and the clipboard is expected to get the same.
        WAIT_COMPARE(reader.selectedText(), std::optional<QString>("Selected words"), 10000);
        setClipboard("before");
        notifications_.notifications.clear();
        pressCaptureShortcut();
        WAIT_COMPARE(QGuiApplication::clipboard()->text(), QString("Selected words"), 10000);
        WAIT_COMPARE(notificationTitles(), QStringList{"Text copied"}, 5000);
        // Asked only after the notification, when the capture is over, so a free pointer is not
        // just a picker yet to open.
        QVERIFY(pointerHeld(false)); // no picker
    }
};

// Creates the application object that the clipboard needs and runs the test slots in the order
// they are declared.
QTEST_MAIN(CaptureEndToEndTest)
#include "CaptureEndToEndTest.moc"
