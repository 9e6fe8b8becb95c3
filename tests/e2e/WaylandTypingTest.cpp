// Velquin on a wlroots desktop (headless sway) as a native Wayland client: it reads the clipboard
// without the focus and types through a virtual keyboard into Qt and GTK windows, started from
// the command line and by the desktop's own shortcut.

#include "HeadlessSway.h"
#include "ReceiverWindow.h"
#include "SeatKeyboard.h"
#include "WaitFor.h"
#include "freedesktop/PortalKeyboard.h"
#include "wayland/SeatLayout.h"

#include <QDBusConnectionInterface>
#include <QtTest>

using namespace velquin;
using Toolkit = testing::ReceiverWindow::Toolkit;

// Checks typing end to end with one Velquin process kept running in a private sway session that
// all the cases share. The set-up brings up the compositor, then a keyboard on its seat, then
// Velquin, and the clean-up takes them down in reverse. A typing case opens a fresh receiving
// window, fills the clipboard, starts a run and polls the window's text until it equals what was
// copied. The seat's layout carries over from case to case, so a case that depends on it sets it
// first.
Q_DECLARE_METATYPE(Toolkit)

namespace {

const QString corpusFile = QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/typing-corpus.txt");

// A file that cannot be opened gives empty bytes rather than an error; the length check in
// initTestCase turns that into a failure.
QByteArray corpusBytes() {
    QFile file(corpusFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WaylandTypingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessSway> sway_;
    // Declared after sway_, so that member destruction also drops the keyboard before the
    // compositor it is connected to.
    std::unique_ptr<testing::SeatKeyboard> keyboard_;
    QTemporaryDir dir_;
    QProcess velquin_;
    QString expected_;

    // `name` keeps the output files apart within dir_: "us-qt" is written to typed-us-qt.txt. The
    // result is null when the window did not come up, so callers check it before reading text.
    std::unique_ptr<testing::ReceiverWindow> newReceiver(Toolkit toolkit, const QString& name) {
        return testing::readyReceiver(dir_.filePath("typed-" + name + ".txt"), sway_->environment(),
                                      toolkit);
    }

    /// Puts `text` on the desktop's clipboard, as another application copies it.
    bool copy(const QByteArray& text) { return sway_->run("wl-copy", {}, text); }

    // Asks the bus of the sway session, the one Velquin is started on.
    bool velquinRuns() {
        return sway_->bus().interface()->isServiceRegistered("app.velquin.Velquin");
    }

private slots:
    void initTestCase() {
        const QByteArray corpus = corpusBytes();
        // Only the expected text is normalized. The clipboard gets the file's raw bytes, so a CR
        // LF there has to arrive in the window as one line break.
        expected_ = QString::fromUtf8(corpus).replace("\r\n", "\n");
        // Without this, a missing corpus would make expected_ empty, and a still empty receiver
        // would match it at once.
        QVERIFY2(expected_.size() > 500, "the test's text is missing");
        // The desktop's own shortcut runs Velquin's command line, as a user binds it.
        sway_ = std::make_unique<testing::HeadlessSway>(
            QStringLiteral("bindsym Ctrl+Alt+v exec %1 --type-clipboard").arg(VELQUIN_BINARY));
        QVERIFY2(sway_->started(), qPrintable(sway_->failure()));
        keyboard_ = std::make_unique<testing::SeatKeyboard>(sway_->socketPath(), "us");
        QVERIFY2(keyboard_->valid(),
                 qPrintable("the desktop's seat got no keyboard: " + sway_->log()));

        const QString config = dir_.filePath("config");
        QVERIFY(testing::writeVelquinSettings(config, "typingSpeed=fast\n"));
        velquin_.setProcessEnvironment(testing::velquinEnvironment(config, sway_->environment()));
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        // waitForStarted only tells that the process was launched; the name on the bus shows that
        // it is up.
        WAIT_VERIFY2(velquinRuns(), "Velquin did not come up on the Wayland desktop", 30000);
    }

    void cleanupTestCase() {
        // Also reached when initTestCase failed early, with Velquin never started.
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            // A failed check returns here and skips the resets below; the members' destructors
            // then do that work.
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
        keyboard_.reset();
        sway_.reset();
    }

    void typesTheTextExactly_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Toolkit>("toolkit");
        for (const char* layout : {"us", "fr", "de"}) {
            QTest::addRow("%s, Qt", layout) << layout << Toolkit::qt;
            QTest::addRow("%s, GTK", layout) << layout << Toolkit::gtk;
        }
    }
    void typesTheTextExactly() {
        QFETCH(QString, layout);
        QFETCH(Toolkit, toolkit);
        QVERIFY(keyboard_->setLayout(layout.toLatin1()));
        const auto receiver =
            newReceiver(toolkit, layout + (toolkit == Toolkit::qt ? "-qt" : "-gtk"));
        QVERIFY2(receiver, "the receiving window did not come up");
        QVERIFY(copy(corpusBytes()));
        QVERIFY(sway_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        WAIT_VERIFY2(receiver->text() == expected_,
                     qPrintable(testing::textDifference(receiver->text(), expected_)), 60000);
    }

    // For a window that reads the keys with another layout: the virtual keyboard carries that
    // layout's keymap, so that the keys arrive as that layout's and any window reads them so.
    void typesForAReceivingWindowsLayout_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("text");
        QTest::newRow("fr") << "fr"
                            << "azerty AZERTY ê à ç @ { | } ~ ² 1234";
        QTest::newRow("de(neo)") << "de(neo)"
                                 << "Greek on the fifth level: Λ Ω and λ ω";
    }
    void typesForAReceivingWindowsLayout() {
        QFETCH(QString, layout);
        QFETCH(QString, text);
        // The seat stays on us while --layout names the window's layout. The two disagree: key
        // code 24 is "a" on fr but "q" on us, so the text is right only if the keys come with the
        // named layout's keymap.
        QVERIFY(keyboard_->setLayout("us"));
        const auto receiver = newReceiver(Toolkit::qt, "target-" + layout);
        QVERIFY2(receiver, "the receiving window did not come up");
        QVERIFY(copy(text.toUtf8()));
        QVERIFY(sway_->run(VELQUIN_BINARY, {"--type-clipboard", "--layout", layout}));
        WAIT_VERIFY2(receiver->text() == text,
                     qPrintable(testing::textDifference(receiver->text(), text)), 60000);
    }

    void theSeatLayoutFollowsTheKeyboard_data() {
        QTest::addColumn<QString>("layout");
        // The characters of "café, mañana" that the layout has no key for, parted by spaces: fr
        // has é but not ñ.
        QTest::addColumn<QString>("lacking");
        QTest::newRow("us") << "us"
                            << "é ñ";
        QTest::newRow("fr") << "fr"
                            << "ñ";
        QTest::newRow("de") << "de"
                            << "é ñ";
    }
    void theSeatLayoutFollowsTheKeyboard() {
        QFETCH(QString, layout);
        QFETCH(QString, lacking);
        const auto lackingNow = [](SeatLayout& seat) {
            return seat.keys()
                .lacking("café, mañana", PortalKeyboard::keysym)
                .split("")
                .join(' ')
                .trimmed();
        };
        QVERIFY(keyboard_->setLayout(layout.toLatin1()));
        SeatLayout seat(sway_->socketPath());
        // Checked without waiting, so the keymap must have arrived by this first look.
        QVERIFY2(!seat.keys().empty(), "the compositor sent no keymap");
        QCOMPARE(lackingNow(seat), lacking);
        // A single layout: its keys are pressed as a keyboard would.
        const auto keys = seat.current();
        QVERIFY(keys);
        // Key codes are XKB's: "a" is 38 on us and de, and 24 on fr, where the two letters A and Q
        // trade places.
        QCOMPARE(keys->keyCodesFor(U'a'),
                 QList<std::uint16_t>{std::uint16_t(layout == "fr" ? 24 : 38)});
        // A switch of layout sends the new keymap, which the layout follows.
        QSignalSpy changed(&seat, &KeyboardLayout::changed);
        // The spy is already listening, so a signal that comes during the switch is counted. The
        // new layout lacks other characters than the old one in each row, so a stale keymap would
        // show below.
        QVERIFY(keyboard_->setLayout(layout == "fr" ? "us" : "fr"));
        WAIT_VERIFY(!changed.isEmpty(), 5000);
        QCOMPARE(lackingNow(seat), QString(layout == "fr" ? "é ñ" : "ñ"));
    }

    // Starts no run itself: sway has to match the keys to the bindsym given in initTestCase and
    // launch the command line. It sets no layout either; in a full run the seat still has fr, from
    // the last row of the case before.
    void theDesktopShortcutStartsARun() {
        const auto receiver = newReceiver(Toolkit::qt, "shortcut");
        QVERIFY2(receiver, "the receiving window did not come up");
        const QByteArray text = "Typed by the desktop's own shortcut: ça marche.";
        QVERIFY(copy(text));
        // Ctrl+Alt+V through the desktop's input path: a virtual keyboard, as any keyboard.
        QVERIFY(sway_->run("wtype", {"-k", "Shift_L", "-s", "60", "-M", "ctrl", "-M", "alt", "-k",
                                     "v", "-m", "alt", "-m", "ctrl"}));
        WAIT_VERIFY2(receiver->text() == QString::fromUtf8(text),
                     qPrintable(testing::textDifference(receiver->text(), QString::fromUtf8(text))),
                     30000);
    }
};

QTEST_MAIN(WaylandTypingTest)
#include "WaylandTypingTest.moc"
