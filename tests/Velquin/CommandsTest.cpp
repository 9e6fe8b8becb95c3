// The typing and capture commands and the shortcuts that start them, over a desktop of fakes.

#include "AlertAnswer.h"
#include "FakeDesktop.h"
#include "WaitFor.h"
#include "commands/CommandTable.h"
#include "history/ClipboardHistory.h"
#include "i18n/Localization.h"

#include <QtTest>

using namespace velquin;
using Notification = QPair<QString, QString>;

// Each test works on a new FakeDesktop and a Launcher built over it. Commands are started through
// the launcher or by pressing a fake shortcut, and their effects are read back from the fakes: key
// events from the injector, messages from the notifications, text from the clipboard. Typing runs
// on another thread and other work is put off to the event loop, so most results are awaited with
// the WAIT macros rather than read at once.
class CommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::FakeDesktop> desktop_;
    // Made by desktop_ and working on its fakes, so it has to go first; cleanup() keeps that
    // order.
    std::unique_ptr<Launcher> launcher_;

    fakes::FakeClipboard& fakeClipboard() { return desktop_->clipboard; }
    QList<Notification>& delivered() { return desktop_->notifications.delivered; }
    TypingCommand& typing() { return launcher_->typing(); }
    CaptureCommand& capture() { return launcher_->capture(); }

private slots:
    // A fixed language keeps the expected texts independent of the locale of the machine.
    void initTestCase() { installInterfaceLanguage("en"); }

    // Notifications are allowed from the start, so messages reach delivered() without a permission
    // step. The test of the taken shortcut withdraws this to see a message held back.
    void init() {
        desktop_ = std::make_unique<testing::FakeDesktop>();
        launcher_ = desktop_->launcher();
        launcher_->notifier().setAuthorized(true);
    }
    void cleanup() {
        launcher_.reset();
        desktop_.reset();
    }

    // What a read of the clipboard found is said in its own words: no text, no answer from its
    // owner, a text too long to type. A read torn by another owner taking over is made again.
    void aReadThatGivesNoTextSaysWhy_data() {
        // silentReads and tornReads say how many reads of the clipboard fail in that way. The last
        // column is the stem of the message's text keys, and an empty one means the text is typed
        // after all.
        QTest::addColumn<std::optional<QString>>("clipboard");
        QTest::addColumn<int>("silentReads");
        QTest::addColumn<int>("tornReads");
        QTest::addColumn<QString>("said");
        QTest::newRow("no text") << std::optional<QString>() << 0 << 0 << "notify.nothingToType";
        QTest::newRow("empty text")
            << std::optional<QString>(QString()) << 0 << 0 << "notify.nothingToType";
        QTest::newRow("an owner that never answers")
            << std::optional<QString>("x") << 1 << 0 << "notify.clipboardSilent";
        // A torn read is repeated once. When the second is torn too, the owner counts as silent.
        QTest::newRow("torn twice")
            << std::optional<QString>("x") << 0 << 2 << "notify.clipboardSilent";
        QTest::newRow("torn once, then read") << std::optional<QString>("xy") << 0 << 1 << "";
        // 20 << 20 is 20,971,520 characters, more than TypingCommand::maximumTextLength allows.
        QTest::newRow("20 MiB of text")
            << std::optional<QString>(QString(20 << 20, QLatin1Char('a'))) << 0 << 0
            << "notify.textTooLong";
    }
    void aReadThatGivesNoTextSaysWhy() {
        QFETCH(std::optional<QString>, clipboard);
        QFETCH(int, silentReads);
        QFETCH(int, tornReads);
        QFETCH(QString, said);
        fakeClipboard().content = clipboard;
        fakeClipboard().silentReads = silentReads;
        fakeClipboard().tornReads = tornReads;
        typing().typeClipboard(false);
        // For the row torn once: the first read is torn and the second succeeds, hence two reads,
        // one completed run and no message.
        if (said.isEmpty()) {
            WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
            QCOMPARE(fakeClipboard().reads, 2);
            QVERIFY(delivered().isEmpty());
            return;
        }
        // The stem gives two keys, one for the title and one for the body. The body of the length
        // message also carries the limit, written with the digit grouping of the interface
        // language.
        QString body = text(qPrintable(said + ".body"));
        if (said == "notify.textTooLong")
            body =
                body.arg(QLocale(interfaceLanguage()).toString(TypingCommand::maximumTextLength));
        WAIT_COMPARE(delivered(), QList<Notification>({{text(qPrintable(said + ".title")), body}}),
                     5000);
        // The text is judged before the injector is asked for anything, so not even an empty
        // typing session is begun.
        QCOMPARE(desktop_->injector.begins, 0);
    }

    // Text counts as nothing to type when it is empty, not when it is blank. Each space is one
    // text event here, unlike a letter, which gives a press and a release.
    void spacesAreSomethingToType() {
        fakeClipboard().content = "  ";
        typing().typeClipboard(false);
        WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
        QCOMPARE(desktop_->injector.recorded().size(), 2); // two text events
        QVERIFY(delivered().isEmpty());
    }

    // The delay of the settings is there to let the user change windows after using the menu. A
    // shortcut is pressed with the target already focused, so it takes the short wait whatever the
    // setting says.
    void waitBeforeTyping_data() {
        QTest::addColumn<bool>("fromShortcut");
        QTest::addColumn<TypingDelay>("delay");
        QTest::addColumn<double>("wait");
        QTest::newRow("shortcut ignores three seconds") << true << TypingDelay::threeSeconds << 0.3;
        QTest::newRow("menu, three seconds") << false << TypingDelay::threeSeconds << 3.0;
        QTest::newRow("menu, one second") << false << TypingDelay::oneSecond << 1.0;
        // Even without a chosen delay there is a wait of 0.3 seconds, the same as for a shortcut.
        QTest::newRow("menu, immediate is not zero") << false << TypingDelay::immediate << 0.3;
    }
    void waitBeforeTyping() {
        QFETCH(bool, fromShortcut);
        QFETCH(TypingDelay, delay);
        QFETCH(double, wait);
        desktop_->settings->setTypingDelay(delay);
        desktop_->settings->setTypingSpeed(TypingSpeed::slow);
        fakeClipboard().content = "ab";
        typing().typeClipboard(fromShortcut);
        WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
        // The fake clock records each sleep: first the wait, then 0.06 seconds for each of the two
        // characters at slow speed. The menu row with three seconds gives 3.0, 0.06, 0.06.
        QCOMPARE(desktop_->clock.sleeps, QList<double>({wait, 0.06, 0.06}));
        QVERIFY(delivered().isEmpty()); // a completed run says nothing
    }

    void aSecondRequestWhileTypingIsBusyAndReadsNothing() {
        // Atomic because this thread sets it while the typing thread reads it. The hook holds the
        // run in its first sleep until then, so the requests below surely find it busy.
        std::atomic<bool> release{false};
        desktop_->clock.afterSleep = [&](double) {
            while (!release)
                QThread::msleep(1);
        };
        fakeClipboard().content = "ab";
        typing().typeClipboard(true);
        WAIT_VERIFY(desktop_->clock.now() > 0, 5000); // the run waits before its first key
        // Taken once the run is waiting, so its own read is already counted and any further one
        // would show.
        const int reads = fakeClipboard().reads;
        typing().typeClipboard(true);
        // Text handed over directly is refused in the same way as the clipboard, which is why two
        // messages are expected.
        typing().typeText("zz", false);
        QCOMPARE(fakeClipboard().reads, reads); // a busy run needs no read of the clipboard
        QCOMPARE(delivered(),
                 QList<Notification>({{text("notify.busy.title"), text("notify.busy.body")},
                                      {text("notify.busy.title"), text("notify.busy.body")}}));
        release = true;
        WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
        // Two letters, each with a press and a release, make 4 events. Had "zz" been typed as well
        // there would be 8.
        QCOMPARE(desktop_->injector.recorded().size(), 4); // "ab" only
    }

    // Where Escape is watched, a second press of the shortcut is refused as busy; where it
    // cannot be (GNOME, wlroots), it is the way to stop the run.
    void theShortcutDuringARun_data() {
        // The same second press has two meanings, and whether Escape is watched decides between
        // them.
        QTest::addColumn<bool>("escapeWatched");
        QTest::addColumn<QString>("said");
        QTest::newRow("Escape watched: busy") << true << "notify.busy.title";
        QTest::newRow("Escape unwatched: stops") << false << "notify.cancelled.title";
    }
    void theShortcutDuringARun() {
        QFETCH(bool, escapeWatched);
        QFETCH(QString, said);
        // Set before the run starts, so that it holds for the whole run.
        desktop_->escapeMonitor.watchesEscape = escapeWatched;
        std::atomic<bool> release{false};
        // Holds the run in the wait before its first key, so the second press falls within the run
        // and a stop comes before anything is typed.
        desktop_->clock.afterSleep = [&](double) {
            while (!release)
                QThread::msleep(1);
        };
        fakeClipboard().content = "ab";
        typing().typeClipboard(true);
        WAIT_VERIFY(desktop_->clock.now() > 0, 5000);
        typing().typeClipboard(true);
        // The refusal is told at once, while the run is still held. The message about a stop has
        // to wait for the run to end, so that row is checked after the release.
        if (escapeWatched)
            QCOMPARE(delivered().value(0).first, text(qPrintable(said)));
        release = true;
        WAIT_VERIFY(!typing().isTyping(), 5000);
        WAIT_VERIFY(!delivered().isEmpty(), 5000);
        // A completed run says nothing itself, so in the busy row the refusal is still the first
        // message.
        QCOMPARE(delivered().first().first, text(qPrintable(said)));
        // Stopped before its first key, or typed whole.
        QCOMPARE(desktop_->injector.recorded().size(), escapeWatched ? 4 : 0);
    }

    void escapeEndsInTheCancelledNotification() {
        // 0.3 is the wait before the first key, so Escape is pressed once, after the run has begun
        // and before any character.
        desktop_->clock.afterSleep = [this](double total) {
            if (total == 0.3)
                desktop_->escapeMonitor.pressEscape();
        };
        typing().typeText("ab", true);
        // This message has a title and no body, unlike those for runs that end for other reasons.
        WAIT_COMPARE(delivered(),
                     QList<Notification>({{text("notify.cancelled.title"), QString()}}), 5000);
    }

    // Each way a run ends early says why, and none of them blames the user's Escape.
    void aRunThatEndsEarlySaysWhy_data() {
        // The values of how are labels that the test turns into settings of the fake injector.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        QTest::newRow("a key held down") << "held"
                                         << "notify.keysHeld";
        QTest::newRow("the desktop refused the keys") << "refused"
                                                      << "notify.notStarted";
        QTest::newRow("the desktop took the keys back") << "lost"
                                                        << "notify.typingLost";
    }
    void aRunThatEndsEarlySaysWhy() {
        QFETCH(QString, how);
        QFETCH(QString, said);
        fakes::FakeKeyInjector& injector = desktop_->injector;
        // Each branch breaks the run at another point. A key that stays held for a million sends
        // outlasts the patience of the run; canBegin stops it before it starts; clearing isAlive
        // after an event takes the keyboard away in the middle.
        if (how == "held")
            injector.heldSends = 1000000;
        else if (how == "refused")
            injector.canBegin = false;
        else
            injector.afterEvent = [&injector](int) { injector.isAlive = false; };
        typing().typeText("ab", true);
        WAIT_COMPARE(delivered(),
                     QList<Notification>(
                         {{text(qPrintable(said + ".title")), text(qPrintable(said + ".body"))}}),
                     5000);
    }

    // The characters are named, except those of a password manager's secret: a notification
    // server may keep them in its history or show them on a locked screen.
    void charactersTheLayoutLacksStopTheRunBeforeItStarts_data() {
        // The last column is what goes into the message: the missing characters, each named once
        // in order of appearance, or for a secret just their number.
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("named");
        // The fake layout lacks é and € but has à, so two characters are named and the third
        // accented one is not.
        QTest::newRow("two") << "Un café à 5 €" << false << "é €";
        // Fourteen characters are missing; the first eight are named and the rest counted, 14 - 8
        // = 6.
        QTest::newRow("more than are named")
            << "αβγδεζηθικλμνξ" << false << "α β γ δ ε ζ η θ " + text("notify.lacks.more").arg(6);
        // Missing are ñ, ç, ø, ß and €, so the message says 5. The plain letters between them do
        // not count.
        QTest::newRow("a secret: how many") << "ñaçbøcßd€" << true << "5";
        // A secret gets the full number, 14, not the number left over after eight.
        QTest::newRow("a secret: how many, past those named") << "αβγδεζηθικλμνξ" << true << "14";
    }
    void charactersTheLayoutLacksStopTheRunBeforeItStarts() {
        QFETCH(QString, clipboard);
        QFETCH(bool, secret);
        QFETCH(QString, named);
        // What the fake layout cannot type. The rows mix these characters with others that it can.
        desktop_->injector.missing = "é€αβγδεζηθικλμνξñçøß";
        fakeClipboard().content = clipboard;
        // A password manager marks its secrets by an extra format beside the text, and the typing
        // command has to look for it before it words a message.
        if (secret)
            fakeClipboard().extra.insert(ClipboardHistory::passwordManagerHint, "secret");
        typing().typeClipboard(true);
        const char* body = secret ? "notify.layoutLacks.secretBody" : "notify.layoutLacks.body";
        WAIT_COMPARE(
            delivered(),
            QList<Notification>({{text("notify.layoutLacks.title"), text(body).arg(named)}}), 5000);
        // Nothing half-typed: the run never began.
        QCOMPARE(desktop_->injector.begins, 0);
        QVERIFY(desktop_->injector.recorded().isEmpty());
    }

    // The text may be meant for a window that uses another layout than this computer. That layout
    // comes from the setting or, when the setting is empty, from a rule for the focused window,
    // and a text it cannot hold is refused.
    void theReceivingWindowsLayoutMustHaveTheWholeText_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("focused");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("refused");
        // The setting applies whichever window is focused; xterm matches no rule.
        QTest::newRow("the layout of the settings")
            << "us" << QStringList{"xterm"} << false << true;
        QTest::newRow("the rule for the focused window")
            << "" << QStringList{"Xephyr"} << false << true;
        QTest::newRow("a secret for the focused window")
            << "" << QStringList{"Xephyr"} << true << true;
        // With neither a setting nor a matching rule, the layout of this computer counts. The fake
        // one lacks nothing here, so "Un café" is typed.
        QTest::newRow("an ordinary window: this computer's")
            << "" << QStringList{"xterm", "XTerm"} << false << false;
    }
    void theReceivingWindowsLayoutMustHaveTheWholeText() {
        QFETCH(QString, setting);
        QFETCH(QStringList, focused);
        QFETCH(bool, secret);
        QFETCH(bool, refused);
        desktop_->settings->setTypingLayout(XkbLayoutName::parse(setting));
        // The rule is there in each row, so the last one also shows that it leaves other windows
        // alone. It is written in lower case and still matches "Xephyr".
        desktop_->settings->setTypingLayoutRules({{"xephyr", {"us", {}}}});
        desktop_->focusedWindow.set(focused);
        fakeClipboard().content = "Un café";
        if (secret)
            fakeClipboard().extra.insert(ClipboardHistory::passwordManagerHint, "secret");
        typing().typeClipboard(true);
        if (refused) {
            // For a secret the message holds the number of missing characters, here 1 for the é;
            // otherwise it names them. The layout "us" is shown by its readable description.
            const char* body = secret ? "notify.targetLacks.secretBody" : "notify.targetLacks.body";
            WAIT_COMPARE(delivered(),
                         QList<Notification>({{text("notify.targetLacks.title"),
                                               text(body).arg(secret ? "1" : "é",
                                                              QStringLiteral("English (US)"))}}),
                         5000);
            // Refused before the injector is begun, so the window does not receive the part that
            // could have been typed.
            QCOMPARE(desktop_->injector.begins, 0);
        } else {
            WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
            QVERIFY(delivered().isEmpty());
        }
    }

    void aStoredLayoutThisComputerLacksIsToldOnceAndTypesWithItsOwn() {
        // Written straight to the store, as a settings file from elsewhere might have it, instead
        // of through setTypingLayout.
        desktop_->settings->store().setValue("typingLayout", "zz");
        for (int run = 1; run <= 2; ++run) {
            fakeClipboard().content = "ab";
            typing().typeClipboard(true);
            WAIT_COMPARE(desktop_->injector.ends, run, 5000);
        }
        // Both runs typed "ab" in full: a press and a release of key 38 and of key 56, two times
        // over. The unknown layout does not stop the typing.
        QCOMPARE(desktop_->injector.recorded(),
                 (QStringList{"down 38", "up 38", "down 56", "up 56", "down 38", "up 38", "down 56",
                              "up 56"}));
        // One message for two runs, naming the stored value.
        WAIT_COMPARE(delivered(),
                     QList<Notification>({{text("notify.unknownLayout.title"),
                                           text("notify.unknownLayout.body").arg("zz")}}),
                     5000);
    }

    // Missing access needs a decision, so it brings an alert instead of a notification. Button 0
    // opens the part of the help about typing.
    void withoutInputAccessTheUserIsToldWhatToDo() {
        desktop_->session.input = false;
        fakes::ShownAlert shown;
        // Prepared before the command runs, because the alert waits for an answer.
        fakes::answerNextAlert(0, &shown);
        fakeClipboard().content = "ab";
        typing().typeClipboard(true);
        WAIT_COMPARE(shown.buttons, QStringList({text("alert.openSettings"), text("alert.cancel")}),
                     5000);
        QCOMPARE(shown.title, text("alert.accessibility.title"));
        QCOMPARE(shown.message, text("alert.accessibility.message"));
        WAIT_COMPARE(desktop_->opener.opened, QList<QUrl>({QUrl("file:///help#typing")}), 5000);
        QCOMPARE(desktop_->injector.begins, 0);
    }

    void theShortcutTypesTheClipboardLater() {
        // Shortcuts are registered by launch(); before it a press would find nothing.
        launcher_->launch();
        fakeClipboard().content = "a";
        QVERIFY(desktop_->hotkeys.press(commandTable::of(Command::typeClipboard).keys));
        QCOMPARE(fakeClipboard().reads, 0); // not inside the shortcut's own handling
        WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
        // One letter gives a press and a release.
        QCOMPARE(desktop_->injector.recorded().size(), 2);
        QCOMPARE(desktop_->clock.sleeps.first(), 0.3);
    }

    void aTakenShortcutIsSaidOnceAndWorksOnceFreed() {
        // Has to come before launch(), which tries to take the keys; the fake then refuses this
        // one and lets the other through.
        desktop_->hotkeys.refused << commandTable::of(Command::typeClipboard).keys;
        // Without permission the message is kept back, not dropped: it appears as soon as
        // answer(true) grants it.
        launcher_->notifier().setAuthorized(false);
        Shortcuts& shortcuts = launcher_->shortcuts();
        launcher_->launch();
        QVERIFY(shortcuts.isTaken(Shortcuts::Command::typeClipboard));
        QVERIFY(!shortcuts.isTaken(Shortcuts::Command::captureText));
        // Said as soon as notifications can be shown, naming the keys; and only once.
        QVERIFY(delivered().isEmpty());
        desktop_->notifications.answer(true);
        const Notification taken{text("notify.shortcutTaken.title").arg("Ctrl+Alt+V"),
                                 text("notify.shortcutTaken.body")};
        QCOMPARE(delivered(), QList<Notification>({taken}));
        // A retry that fails again changes nothing for the user, so it adds no second message.
        shortcuts.retry(); // still taken
        QCOMPARE(delivered(), QList<Notification>({taken}));

        // The other program lets go of it: the next retry (a menu opening, a new layout, the
        // sibling quit) takes it, and a press types.
        QSignalSpy changed(&shortcuts, &Shortcuts::changed);
        // Freeing the keys does nothing by itself; it takes the layout's change signal to start
        // the retry. That changes one shortcut from taken to held, so changed is emitted once.
        desktop_->hotkeys.refused.clear();
        emit desktop_->keyboardLayout.changed();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!shortcuts.isTaken(Shortcuts::Command::typeClipboard));
        fakeClipboard().content = "a";
        QVERIFY(desktop_->hotkeys.press(commandTable::of(Command::typeClipboard).keys));
        WAIT_COMPARE(desktop_->injector.recorded().size(), 2, 5000);
        QCOMPARE(delivered(), QList<Notification>({taken}));
    }

    // verified(false) means that the sibling is gone, and its keys may have become free with it.
    // Emitting the signal by hand tests the link to the shortcuts without running the guard.
    void aShortcutFreedWhenTheSiblingQuitIsTaken() {
        desktop_->hotkeys.refused << commandTable::of(Command::captureText).keys;
        launcher_->launch();
        QVERIFY(launcher_->shortcuts().isTaken(Shortcuts::Command::captureText));
        desktop_->hotkeys.refused.clear();
        emit launcher_->coexistence().verified(false);
        QVERIFY(!launcher_->shortcuts().isTaken(Shortcuts::Command::captureText));
    }

    void captureResults_data() {
        using Result = TextCapturer::Result;
        // Built so that cutting by code units or code points would show. Each of the 59 letters is
        // an e with a combining accent, and the sixtieth character is a thumb with a skin tone,
        // two code points that must stay together. Sixty characters therefore take 59 * 2 + 4 =
        // 122 UTF-16 units.
        const QString longText = QString("e\u0301").repeated(59) + "\U0001F44D\U0001F3FD" +
                                 QString("tail that is not shown");
        QTest::addColumn<Result>("result");
        QTest::addColumn<std::optional<QString>>("clipboard");
        QTest::addColumn<QList<Notification>>("notifications");
        QTest::newRow("text") << Result::captured("two\nlines", TextCapturer::Source::ocr)
                              << std::optional<QString>("two\nlines")
                              << QList<Notification>{{text("notify.copied.title"), "two\nlines"}};
        // The limit holds for the notification alone; the clipboard gets the whole text, tail
        // included.
        QTest::newRow("long text: sixty user-perceived characters")
            << Result::captured(longText, TextCapturer::Source::accessibility)
            << std::optional<QString>(longText)
            << QList<Notification>{{text("notify.copied.title"),
                                    QString("e\u0301").repeated(59) + "\U0001F44D\U0001F3FD"}};
        // A capture that finds nothing leaves the clipboard as it was, so "old" is expected in
        // this row and in those that follow.
        QTest::newRow("no text") << Result::of(Result::Kind::noText)
                                 << std::optional<QString>("old")
                                 << QList<Notification>{{text("notify.noText.title"), QString()}};
        QTest::newRow("cancelled") << Result::of(Result::Kind::cancelled)
                                   << std::optional<QString>("old") << QList<Notification>{};
        // The three failures share a title, and the body says which one it was. Cancelling the
        // capture itself, in the row above, is silent.
        for (const auto& [failure, why] :
             {std::pair{ScreenFailure::cancelled, "notify.screenUnreadable.cancelled"},
              std::pair{ScreenFailure::unanswered, "notify.screenUnreadable.unanswered"},
              std::pair{ScreenFailure::unreadable, "notify.screenUnreadable.failed"}})
            QTest::newRow(why) << Result::unreadable(failure) << std::optional<QString>("old")
                               << QList<Notification>{
                                      {text("notify.screenUnreadable.title"), text(why)}};
    }
    void captureResults() {
        QFETCH(TextCapturer::Result, result);
        QFETCH(std::optional<QString>, clipboard);
        QFETCH(QList<Notification>, notifications);
        launcher_->launch();
        // The history is emptied after the read of "old" has settled. Cleared any earlier, it
        // could receive "old" from that read afterwards and spoil the comparison.
        fakeClipboard().copy("old");
        WAIT_VERIFY(launcher_->history().isSettled(), 5000);
        launcher_->history().clear();
        capture().handleCaptureResult(result);
        QCOMPARE(fakeClipboard().content, clipboard);
        QCOMPARE(delivered(), notifications);
        const QStringList history = result.kind == TextCapturer::Result::Kind::text
                                        ? QStringList{result.text}
                                        : QStringList{};
        // Checked without waiting: the captured text is put into the history directly and does not
        // depend on the later clipboard read.
        QCOMPARE(launcher_->history().items(), history);
        // The read that follows the clipboard's change finds the captured text already first.
        WAIT_VERIFY(launcher_->history().isSettled(), 5000);
        // The same list again, so the read of the changed clipboard did not add the text a second
        // time.
        QCOMPARE(launcher_->history().items(), history);
    }

    // The counterpart for capturing: the alert's first button opens the help about the screen, and
    // no notification is sent beside it.
    void withoutScreenAccessTheUserIsToldWhatToDo() {
        desktop_->session.screen = false;
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        capture().captureText();
        WAIT_COMPARE(shown.title, text("alert.screen.title"), 5000);
        QCOMPARE(shown.message, text("alert.screen.message"));
        WAIT_COMPARE(desktop_->opener.opened, QList<QUrl>({QUrl("file:///help#screen")}), 5000);
        QVERIFY(delivered().isEmpty());
    }

    void theCaptureShortcutCopiesTheSelection() {
        launcher_->launch();
        // With text selected in the focused program the capture can take it as it is; nothing has
        // to be picked on the screen.
        desktop_->selectedText.selection = "picked";
        QVERIFY(desktop_->hotkeys.press(commandTable::of(Command::captureText).keys));
        QCOMPARE(fakeClipboard().content, std::nullopt); // later, on the main loop
        WAIT_COMPARE(fakeClipboard().content, std::optional<QString>("picked"), 5000);
        // Text copied from a selection enters the history just as recognized text does.
        QCOMPARE(launcher_->history().items(), QStringList{"picked"});
    }
};

// The alerts need a full application, so this is not the guiless variant.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
