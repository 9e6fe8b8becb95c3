// Velquin on a KDE Plasma desktop (headless KWin) as a native Wayland client: it types through
// the desktop portal's RemoteDesktop keyboard into Qt and GTK windows, on the layout in use, and
// refuses a text with characters that layout lacks rather than type it in part.

#include "FakeNotificationServer.h"
#include "HeadlessKWin.h"
#include "ReceiverWindow.h"
#include "TypingCorpus.h"
#include "WaitFor.h"
#include "freedesktop/PortalKeyboard.h"

#include <QDBusConnectionInterface>
#include <QtTest>
#include <thread>

using namespace velquin;
using Toolkit = testing::ReceiverWindow::Toolkit;

Q_DECLARE_METATYPE(Toolkit)

namespace {

constexpr std::uint16_t controlKey = 37, altKey = 64, vKey = 55, escapeKey = 9; // XKB, us

} // namespace

class PlasmaTypingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessKWin> kwin_;
    std::unique_ptr<fakes::FakeNotificationServer> notifications_;
    QTemporaryDir dir_;
    QProcess velquin_;
    QByteArray layout_;

    std::unique_ptr<testing::ReceiverWindow> newReceiver(Toolkit toolkit, const QString& name) {
        return testing::readyReceiver(dir_.filePath("typed-" + name + ".txt"), kwin_->environment(),
                                      toolkit);
    }

    /// Puts `text` on the desktop's clipboard, as another application copies it.
    bool copy(const QString& text) {
        return kwin_->run("wl-copy", {"--type", "text/plain;charset=utf-8"}, text.toUtf8());
    }

    /// Presses the keys (XKB codes) together, then lets them go, as a keyboard of the desktop.
    bool pressOnTheDesktop(const QList<std::uint16_t>& keys) {
        PortalKeyboard keyboard(kwin_->bus("test-keyboard"), QString(), [](const QString&) {});
        std::atomic<bool> done{false};
        bool sent = false;
        std::thread thread([&] {
            if (keyboard.begin()) {
                QList<KeyEvent> events;
                for (const std::uint16_t key : keys)
                    events << KeyEvent{key, true, {}};
                for (auto it = keys.crbegin(); it != keys.crend(); ++it)
                    events << KeyEvent{*it, false, {}};
                sent = keyboard.postKeys(events) == KeyInjector::Delivery::sent;
                keyboard.end();
            }
            done = true;
        });
        const bool finished = QTest::qWaitFor([&] { return bool(done); }, 20000);
        if (!finished)
            keyboard.interrupt();
        thread.join();
        return finished && sent;
    }

    QStringList notificationTitles() const {
        QStringList titles;
        for (const auto& n : notifications_->notifications)
            titles << n.summary;
        return titles;
    }

    /// A desktop with `layout` from the start, and Velquin on it once `before` (if given) has
    /// readied the desktop.
    void startDesktop(const QByteArray& layout, const std::function<bool()>& before = {}) {
        stopDesktop();
        layout_ = layout;
        kwin_ = std::make_unique<testing::HeadlessKWin>(layout);
        QVERIFY2(kwin_->started(), qPrintable(kwin_->failure()));
        if (before)
            QVERIFY(before());
        notifications_ = std::make_unique<fakes::FakeNotificationServer>(
            kwin_->bus(QStringLiteral("notifications")));
        QVERIFY(notifications_->start());

        const QString config = dir_.filePath("config");
        QVERIFY(testing::writeVelquinSettings(config, "typingSpeed=fast\n"));
        velquin_.setProcessEnvironment(testing::velquinEnvironment(config, kwin_->environment()));
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        WAIT_VERIFY2(kwin_->bus().interface()->isServiceRegistered("app.velquin.Velquin"),
                     "Velquin did not come up on the Plasma desktop", 30000);
    }
    void stopDesktop() {
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
        notifications_.reset();
        kwin_.reset();
    }

private slots:
    void cleanupTestCase() { stopDesktop(); }

    void typesTheTextExactly_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Toolkit>("toolkit");
        QTest::addColumn<QString>("text");
        for (const char* layout : {"us", "fr", "de"}) {
            const QString text = testing::layoutCorpus(layout);
            QTest::addRow("%s, Qt", layout) << layout << Toolkit::qt << text;
            QTest::addRow("%s, GTK", layout) << layout << Toolkit::gtk << text;
        }
    }
    void typesTheTextExactly() {
        QFETCH(QString, layout);
        QFETCH(Toolkit, toolkit);
        QFETCH(QString, text);
        QVERIFY(testing::asciiCorpus().size() > 300);
        if (layout_ != layout.toLatin1()) {
            startDesktop(layout.toLatin1());
            if (QTest::currentTestFailed())
                return;
        }
        const auto receiver =
            newReceiver(toolkit, layout + (toolkit == Toolkit::qt ? "-qt" : "-gtk"));
        QVERIFY2(receiver, "the receiving window did not come up");
        QVERIFY(copy(text));
        notifications_->notifications.clear();
        QVERIFY(kwin_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        const QString expected = QString(text).replace("\r\n", "\n");
        WAIT_VERIFY2(receiver->text() == expected,
                     qPrintable(testing::textDifference(receiver->text(), expected) +
                                "; notified: " + notificationTitles().join(", ")),
                     60000);
    }

    void charactersTheLayoutLacksAreNamedAndNothingIsTyped() {
        // The layout changes during the session: the keymap of the moment counts.
        QVERIFY(kwin_);
        QVERIFY2(kwin_->setLayout("us"), "KWin did not take the layout");
        const auto receiver = newReceiver(Toolkit::qt, "lacking");
        QVERIFY2(receiver, "the receiving window did not come up");
        QVERIFY(copy("Un café, s'il vous plaît."));
        notifications_->notifications.clear();
        QVERIFY(kwin_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        WAIT_COMPARE(notificationTitles(),
                     QStringList{"Typing not started: characters missing from the layout"}, 20000);
        QVERIFY2(notifications_->notifications.first().body.contains(": é î. "),
                 qPrintable(notifications_->notifications.first().body));
        // A run that had started would have typed its first letters by now.
        const QString typedLater = "typed later";
        QVERIFY(copy(typedLater));
        QVERIFY(kwin_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        WAIT_COMPARE(receiver->text(), typedLater, 30000);
    }

    void theShortcutChordStartsARun() {
        if (layout_ != "us")
            startDesktop("us");
        QVERIFY(!QTest::currentTestFailed());
        const auto receiver = newReceiver(Toolkit::qt, "shortcut");
        QVERIFY2(receiver, "the receiving window did not come up");
        const QString text = "Typed by the shortcut.";
        QVERIFY(copy(text));
        // Ctrl+Alt+V through the desktop's input path, from a keyboard of the test's own.
        QVERIFY(pressOnTheDesktop({controlKey, altKey, vKey}));
        WAIT_VERIFY2(receiver->text() == text,
                     qPrintable(testing::textDifference(receiver->text(), text) +
                                "; notified: " + notificationTitles().join(", ")),
                     30000);
    }

    void escapeStopsARun() {
        if (layout_ != "us")
            startDesktop("us");
        QVERIFY(!QTest::currentTestFailed());
        const auto receiver = newReceiver(Toolkit::qt, "escape");
        QVERIFY2(receiver, "the receiving window did not come up");
        // Letters and spaces only: the test's own keyboard presses a Shift as it starts, which may
        // turn one of them into a capital.
        const QString text = QString("escape stops this long run ").repeated(80);
        QVERIFY(copy(text));
        notifications_->notifications.clear();
        QVERIFY(kwin_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        WAIT_VERIFY2(receiver->text().size() >= 10, "the run did not start", 20000);
        QVERIFY(pressOnTheDesktop({escapeKey}));
        WAIT_COMPARE(notificationTitles().filter("stopped"), QStringList{"Typing stopped"}, 10000);
        // Said once the run has ended: what arrived is all there is, and it stopped early.
        const QString typed = receiver->text();
        QVERIFY2(typed.size() < text.size() && text.startsWith(typed, Qt::CaseInsensitive),
                 qPrintable(QString("%1 characters typed: %2").arg(typed.size()).arg(typed)));
    }

    void aHeldControlDoesNotCombine() {
        if (layout_ != "us")
            startDesktop("us");
        QVERIFY(!QTest::currentTestFailed());
        const auto receiver = newReceiver(Toolkit::qt, "held");
        QVERIFY2(receiver, "the receiving window did not come up");
        const QString text = "abc def";
        QVERIFY(copy(text));
        // The user still holds Ctrl of the shortcut when the run starts (a held Ctrl made every
        // letter a command: nothing arrived).
        PortalKeyboard hand(kwin_->bus("hand"), QString(), [](const QString&) {});
        std::atomic<bool> held{false}, release{false}, done{false};
        std::thread holder([&] {
            if (hand.begin() &&
                hand.postKeys({{controlKey, true, {}}}) == KeyInjector::Delivery::sent) {
                held = true;
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                hand.postKeys({{controlKey, false, {}}});
            }
            done = true;
        });
        const auto letGo = qScopeGuard([&] {
            release = true;
            (void)QTest::qWaitFor([&] { return bool(done); }, 10000);
            holder.join();
        });
        WAIT_VERIFY2(held, "Ctrl was not pressed", 10000);
        QVERIFY(kwin_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        WAIT_VERIFY2(receiver->text() == text,
                     qPrintable(testing::textDifference(receiver->text(), text)), 10000);
    }

    void aShortcutAnotherProgramHoldsIsSaidTaken() {
        startDesktop("us", [this] {
            // Another program's action holds Ctrl+Alt+V before Velquin starts.
            const QStringList other{"other", "paste", "Other", "Paste"};
            QDBusConnection bus = kwin_->bus();
            QDBusMessage add = QDBusMessage::createMethodCall(
                "org.kde.kglobalaccel", "/kglobalaccel", "org.kde.KGlobalAccel", "doRegister");
            add << other;
            QDBusMessage set = QDBusMessage::createMethodCall(
                "org.kde.kglobalaccel", "/kglobalaccel", "org.kde.KGlobalAccel", "setShortcut");
            set << other << QVariant::fromValue(QList<int>{0x0C000056}) << uint(2 | 4);
            return bus.call(add).type() == QDBusMessage::ReplyMessage &&
                   bus.call(set).type() == QDBusMessage::ReplyMessage;
        });
        QVERIFY(!QTest::currentTestFailed());
        WAIT_COMPARE(notificationTitles().filter("another program"),
                     QStringList{"Ctrl+Alt+V is used by another program"}, 20000);
        // The other one still works: Velquin's capture shortcut was free and is Velquin's.
        QVERIFY(!notificationTitles().join(',').contains("Ctrl+Alt+C"));
    }
};

QTEST_MAIN(PlasmaTypingTest)
#include "PlasmaTypingTest.moc"
