// Velquin typing into real windows (Qt and GTK) on the test run's X server, started by its real
// shortcut, with the test's own text.

#include "ClipboardOwners.h"
#include "FakeNotificationServer.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XServers.h"
#include "x11/X11SpareKeyBinder.h"
#include "x11/Xcb.h"
#include "xkb/XkbKeymap.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <xcb/xtest.h>

using namespace velquin;
using Toolkit = testing::ReceiverWindow::Toolkit;

Q_DECLARE_METATYPE(Toolkit)

namespace {

constexpr xcb_keycode_t controlKey = 37, altKey = 64, escapeKey = 9, vKey = 55;

const QString corpusFile = QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/typing-corpus.txt");

/// The test's text as the receiver should end up holding it (Velquin types CRLF as one Return).
QString corpus() {
    QFile file(corpusFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace("\r\n", "\n");
}

} // namespace

class TypingEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    xcb::Connection x_;
    fakes::FakeNotificationServer notifications_;
    // A panel for Velquin's icon, as on a usual desktop (without one Velquin says so in a
    // notification).
    fakes::FakeStatusNotifierWatcher tray_;
    QProcess velquin_;
    QString expected_;
    /// What Velquin wrote on its standard error, with its maintainers' log on.
    QByteArray log_;

    void key(xcb_keycode_t code, bool press) { testing::fakeKey(x_.get(), code, press); }

    /// Ctrl+Alt+V as a person presses it: V comes up at once, Ctrl and Alt after `holdMs`.
    void pressTypeShortcut(int holdMs = 450) {
        key(controlKey, true);
        key(altKey, true);
        key(vKey, true);
        key(vKey, false);
        QTest::qWait(holdMs);
        key(altKey, false);
        key(controlKey, false);
    }

    bool startVelquin() {
        QProcessEnvironment env = testing::velquinEnvironment(dir_.filePath("config"));
        env.insert("QT_LOGGING_RULES", "velquin.*.debug=true");
        velquin_.setProcessEnvironment(env);
        notifications_.informationRequests = 0;
        velquin_.start(VELQUIN_BINARY, {});
        if (!velquin_.waitForStarted())
            return false;
        auto* bus = QDBusConnection::sessionBus().interface();
        // Ready: the name is Velquin's and it has asked for notifications, which it does once its
        // shortcuts are taken.
        return QTest::qWaitFor(
            [&] {
                return bus->isServiceRegistered("app.velquin.Velquin") &&
                       notifications_.informationRequests > 0;
            },
            30000);
    }

    /// A new receiving window on `layout`, focused and ready, holding the text on the clipboard,
    /// with no notification seen yet; none when it did not come up.
    std::unique_ptr<testing::ReceiverWindow> newReceiver(const QString& layout, Toolkit toolkit,
                                                         const QString& name) {
        if (!testing::run("setxkbmap", {"-layout", layout}))
            return nullptr;
        auto receiver = std::make_unique<testing::ReceiverWindow>(
            dir_.filePath("typed-" + name + ".txt"), QStringList{"--clipboard", corpusFile},
            QProcessEnvironment::systemEnvironment(), toolkit);
        if (!receiver->ready())
            return nullptr;
        notifications_.notifications.clear();
        return receiver;
    }

    QStringList notificationTitles() const {
        QStringList titles;
        for (const auto& n : notifications_.notifications)
            titles << n.summary;
        return titles;
    }

    /// Waits until the receiver holds the whole text, then makes sure nothing more comes.
    void verifyTypedExactly(testing::ReceiverWindow& receiver) {
        WAIT_VERIFY2(receiver.text() == expected_,
                     qPrintable(testing::textDifference(receiver.text(), expected_)), 60000);
        // A run that typed everything has ended: a new request is accepted (and refused as
        // busy otherwise).
        WAIT_VERIFY(!bindingsListed(), 10000);
        QVERIFY2(receiver.text() == expected_,
                 qPrintable(testing::textDifference(receiver.text(), expected_)));
    }

    /// Whether a typing run has keys bound right now.
    bool bindingsListed() {
        xcb_connection_t* c = x_.get();
        const xcb_atom_t atom = xcb::atom(c, X11SpareKeyBinder::bindingsProperty);
        xcb::Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb::screen(c)->root, atom, XCB_ATOM_ANY, 0, 16), nullptr));
        return property && property->type != XCB_ATOM_NONE;
    }

    QList<std::uint16_t> spareKeys() {
        const auto keymap = XkbKeymap::fromServer(x_.get());
        return keymap ? keymap->spareKeyCodes() : QList<std::uint16_t>();
    }

private slots:
    void initTestCase() {
        connect(&velquin_, &QProcess::readyReadStandardError, this,
                [this] { log_ += velquin_.readAllStandardError(); });
        QVERIFY(tray_.start());
        x_ = xcb::connect();
        QVERIFY(x_);
        expected_ = corpus();
        QVERIFY2(expected_.size() > 500, "the test's text is missing");
        QVERIFY(notifications_.start());
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));

        QVERIFY(testing::writeVelquinSettings(dir_.filePath("config"), "typingSpeed=fast\n"));
        QVERIFY(startVelquin());
    }

    void cleanupTestCase() {
        velquin_.terminate();
        testing::awaitExit(velquin_, 10000);
        testing::run("setxkbmap", {"-layout", "us"});
    }

    void typesTheTextExactly_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Toolkit>("toolkit");
        for (const char* layout : {"us", "fr", "de", "es"}) {
            QTest::addRow("%s, Qt", layout) << layout << Toolkit::qt;
            QTest::addRow("%s, GTK", layout) << layout << Toolkit::gtk;
        }
    }
    void typesTheTextExactly() {
        QFETCH(QString, layout);
        QFETCH(Toolkit, toolkit);
        const auto receiver =
            newReceiver(layout, toolkit, layout + (toolkit == Toolkit::qt ? "-qt" : "-gtk"));
        QVERIFY(receiver);
        pressTypeShortcut();
        verifyTypedExactly(*receiver);
        QVERIFY(notifications_.notifications.isEmpty()); // a completed run says nothing
    }

    void escapeStopsTheRun() {
        const auto receiver = newReceiver("us", Toolkit::qt, "escape");
        QVERIFY(receiver);
        pressTypeShortcut();
        WAIT_VERIFY(receiver->text().size() > 20, 30000);
        key(escapeKey, true);
        key(escapeKey, false);
        WAIT_COMPARE(notificationTitles(), QStringList({"Typing stopped"}), 20000);
        // The run has ended (its keys are put back): nothing more arrives after that.
        WAIT_VERIFY(!bindingsListed(), 10000);
        const QString typed = receiver->text();
        QVERIFY(typed.size() < expected_.size());
        QVERIFY2(expected_.startsWith(typed),
                 qPrintable(testing::textDifference(typed, expected_)));
    }

    void escapeStopsTheRunWhileAClipboardOwnerNeverAnswers() {
        const auto receiver = newReceiver("us", Toolkit::qt, "escape-stuck");
        QVERIFY(receiver);
        pressTypeShortcut();
        WAIT_VERIFY(receiver->text().size() > 20, 30000);
        // Another program takes the clipboard and never answers: Velquin's history is reading it
        // while the run goes on.
        testing::ClipboardOwners owners;
        testing::ClipboardOwners::Manner silent;
        silent.answersTargets = false;
        owners.own(0, {{"UTF8_STRING", "never given"}}, silent);
        WAIT_VERIFY(owners.requests() > 0, 10000);
        QElapsedTimer clock;
        clock.start();
        key(escapeKey, true);
        key(escapeKey, false);
        WAIT_VERIFY(!bindingsListed(), 10000);
        QVERIFY2(clock.elapsed() < 2000,
                 qPrintable(QString("the run ended %1 ms after Escape").arg(clock.elapsed())));
        WAIT_COMPARE(notificationTitles(), QStringList({"Typing stopped"}), 20000);
        QVERIFY(receiver->text().size() < expected_.size());
    }

    void aSecondShortcutNeverChangesTheText_data() {
        QTest::addColumn<int>("run");
        for (int run = 1; run <= 3; ++run)
            QTest::addRow("run %d", run) << run;
    }
    void aSecondShortcutNeverChangesTheText() {
        // The second press comes at a moment of its own in each run, and is held a while: typing
        // pauses while keys are down, never turning a letter into a command.
        const int moment = int(QRandomGenerator::global()->bounded(0, 2000));
        const int hold = int(QRandomGenerator::global()->bounded(20, 400));
        qInfo("second shortcut %d ms after the first character, held %d ms", moment, hold);
        const auto receiver = newReceiver("us", Toolkit::qt, "busy");
        QVERIFY(receiver);
        pressTypeShortcut();
        WAIT_VERIFY(!receiver->text().isEmpty(), 30000);
        QTest::qWait(moment);
        pressTypeShortcut(hold);
        verifyTypedExactly(*receiver);
        // It came while typing, and was refused.
        QCOMPARE(notificationTitles(), QStringList({"Already typing"}));
    }

    // The log says which back end serves each facility and when an owner was too slow, and holds
    // nothing of what Velquin typed or read.
    void theVerboseLogHoldsNoTextTypedOrCopied() {
        log_ += velquin_.readAllStandardError();
        const QString log = QString::fromUtf8(log_);
        for (const char* said :
             {"typing: X11", "clipboard: X11", "shortcuts: X11", "did not answer within"})
            QVERIFY2(log.contains(said), qPrintable(said + QString(" not in:\n") + log));
        int pieces = 0;
        for (const QString& line : expected_.split('\n')) {
            for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
                if (word.size() < 6)
                    continue;
                ++pieces;
                QVERIFY2(!log.contains(word), qPrintable("the log holds " + word));
            }
        }
        QVERIFY2(pieces > 20, "too few words of the typed text to look for");
        QVERIFY(!log.contains("never given"));
    }

    void quittingMidRunPutsTheKeyboardBackAtOnce() {
        const QList<std::uint16_t> spare = spareKeys();
        const auto receiver = newReceiver("us", Toolkit::qt, "quit");
        QVERIFY(receiver);
        pressTypeShortcut();
        WAIT_VERIFY(bindingsListed() && receiver->text().size() > 100, 30000);
        // A key held down pauses the run (for up to three seconds); quitting does not wait.
        key(controlKey, true);
        QElapsedTimer elapsed;
        elapsed.start();
        velquin_.terminate();
        const bool ended = testing::awaitExit(velquin_, 10000);
        const qint64 took = elapsed.elapsed();
        key(controlKey, false);
        qInfo("Velquin quit %lld ms after the request", took);
        QVERIFY(ended);
        QCOMPARE(velquin_.exitStatus(), QProcess::NormalExit);
        QVERIFY2(took < 2000, qPrintable(QString("Velquin took %1 ms to quit").arg(took)));
        QVERIFY(!bindingsListed());
        QCOMPARE(spareKeys(), spare);
        QVERIFY(startVelquin());
    }

    void keysLeftBoundByAKilledVelquinArePutBackAtTheNextStart() {
        const QList<std::uint16_t> spare = spareKeys();
        const auto receiver = newReceiver("us", Toolkit::qt, "killed");
        QVERIFY(receiver);
        pressTypeShortcut();
        WAIT_VERIFY(bindingsListed(), 30000);
        ::kill(pid_t(velquin_.processId()), SIGKILL);
        QVERIFY(testing::awaitExit(velquin_, 10000));
        QVERIFY(bindingsListed());
        QVERIFY(spareKeys() != spare);
        QVERIFY(startVelquin());
        QVERIFY(!bindingsListed());
        QCOMPARE(spareKeys(), spare);
    }
};

QTEST_GUILESS_MAIN(TypingEndToEndTest)
#include "TypingEndToEndTest.moc"
