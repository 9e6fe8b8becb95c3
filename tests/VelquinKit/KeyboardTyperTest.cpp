/*
 * Runs KeyboardTyper with fake layout, injector, monitor and clock, and compares the key events
 * and sleeps they record with those expected. A run goes through the wait, then character by
 * character through the mapper or a receiving window's layout to the injector, with a pause after
 * each that the clock records. The run has its own thread, while its outcome is delivered by the
 * main loop, so the tests must let that loop turn before they look at it. Hooks on the injector
 * and the clock step in at an exact event or sleep, which makes cancelling and delays repeatable.
 */
#include "typing/KeyboardTyper.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "typing/KeycodeMapper.h"

#include <QtTest>
#include <optional>

using namespace velquin;
using State = KeyboardLayoutSource::ModifierState;
using Outcome = KeyboardTyper::Outcome;

namespace {

/// a, b, c, e on keys 38, 56, 54, 26; "A" with Shift; "é" with AltGr; "@" with Shift+AltGr.
fakes::FakeLayoutSource layout() {
    fakes::FakeLayoutSource source;
    source.set(38, State::none, "a").set(38, State::shift, "A");
    source.set(56, State::none, "b").set(54, State::none, "c");
    source.set(26, State::none, "e").set(26, State::levelThree, "é");
    source.set(11, State::shiftLevelThree, "@");
    return source;
}

// A key pressed without modifiers. Events sent under modifiers carry a suffix such as "+shift", so
// these strings also check that none was held.
QStringList stroke(int code) {
    return {QString("down %1").arg(code), QString("up %1").arg(code)};
}

/// A receiving window's layout, unlike this computer's: a on 24, A with its Shift (on 62, not
/// the injector's 50), @ with AltGr, ê as a dead key and e, Λ on the fifth level.
std::shared_ptr<const TargetKeys> guestLayout() {
    auto keys = std::make_shared<TargetKeys>();
    keys->layout = "xx(test)";
    keys->strokes = {{U'a', {{24, {}}}},
                     {U'A', {{24, Modifier::shift}}},
                     {U'@', {{19, Modifier::levelThree}}},
                     {U'e', {{26, {}}}},
                     {U'ê', {{34, {}}, {26, {}}}},
                     {U'Λ', {{26, Modifier::levelThree | Modifier::levelFive}}}};
    // The modifier keys differ from the injector's own 50 and 92, so using the wrong set shows in
    // the events. Return and Tab are the same on both sides and tell nothing apart.
    keys->shiftKey = 62;
    keys->levelThreeKey = 108;
    keys->levelFiveKey = 94;
    keys->returnKey = 36;
    keys->tabKey = 23;
    return keys;
}

} // namespace

class KeyboardTyperTest : public QObject {
    Q_OBJECT

    fakes::FakeLayoutSource source_ = layout();
    std::unique_ptr<KeycodeMapper> mapper_;
    std::unique_ptr<fakes::FakeKeyInjector> injector_;
    std::unique_ptr<fakes::FakeKeyMonitor> monitor_;
    std::unique_ptr<fakes::FakeClock> clock_;
    // Declared last, so destroyed first: the typer is given the four objects above by reference,
    // and its thread may still be using them.
    std::unique_ptr<KeyboardTyper> typer_;

    /// Types `text` and waits for the outcome.
    std::optional<Outcome> typeAndWait(const QString& text, TypingSpeed speed = TypingSpeed::fast,
                                       double wait = 0.3) {
        std::optional<Outcome> outcome;
        if (!typer_->type(text, speed, wait, [&](Outcome o) { outcome = o; }))
            return std::nullopt;
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 20000))
            return std::nullopt;
        return outcome;
    }

    /// The pacing sleeps of the last run (everything after the wait and the modifier polls).
    QList<double> paceSleeps() const {
        QList<double> sleeps = clock_->sleeps.mid(1);
        sleeps.removeAll(KeyboardTyper::heldKeysPollInterval);
        return sleeps;
    }

private slots:
    void init() {
        mapper_ = std::make_unique<KeycodeMapper>(source_);
        injector_ = std::make_unique<fakes::FakeKeyInjector>();
        monitor_ = std::make_unique<fakes::FakeKeyMonitor>();
        clock_ = std::make_unique<fakes::FakeClock>();
        typer_ = std::make_unique<KeyboardTyper>(*mapper_, *injector_, *monitor_, *clock_);
    }
    // The typer has to go before init() replaces the objects it refers to.
    void cleanup() { typer_.reset(); }

    void eventSequences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        // The number of pauses, which is one per character typed and not one per event: "A" makes
        // four events and one pause.
        QTest::addColumn<int>("paced");
        // An empty text is still a whole run, with its wait, one begin and one end.
        QTest::newRow("empty") << "" << QStringList() << 0;
        QTest::newRow("one key") << "a" << stroke(38) << 1;
        QTest::newRow("Shift") << "A"
                               << QStringList{"down 50 +shift", "down 38 +shift", "up 38 +shift",
                                              "up 50"}
                               << 1;
        // Modifiers go down before the key and come up after it in reverse order. The suffix names
        // the whole set the character needs, already on the first modifier's event.
        QTest::newRow("Shift and AltGr") << "@"
                                         << QStringList{"down 50 +shift+altgr",
                                                        "down 92 +shift+altgr",
                                                        "down 11 +shift+altgr",
                                                        "up 11 +shift+altgr",
                                                        "up 92",
                                                        "up 50"}
                                         << 1;
        QTest::newRow("CRLF is one Return")
            << "a\r\nb" << stroke(38) + stroke(36) + stroke(56) << 3;
        QTest::newRow("lone CR") << "a\rb" << stroke(38) + stroke(36) + stroke(56) << 3;
        QTest::newRow("lone LF") << "a\nb" << stroke(38) + stroke(36) + stroke(56) << 3;
        QTest::newRow("two LF") << "\n\n" << stroke(36) + stroke(36) << 2;
        QTest::newRow("tab") << "\t" << stroke(23) << 1;
        // A character without a key on this layout goes out as a text event, a single event with
        // no release.
        QTest::newRow("missing letter") << "ñ" << QStringList{"text ñ"} << 1;
        QTest::newRow("precomposed letter of the layout")
            << "é" << QStringList{"down 92 +altgr", "down 26 +altgr", "up 26 +altgr", "up 92"} << 1;
        // The layout has keys for both "e" and "é", yet the pair of code points is neither split
        // nor composed: it is sent as the text it was given.
        QTest::newRow("decomposed letter stays decomposed")
            << "e\u0301" << QStringList{"text e\u0301"} << 1;
        QTest::newRow("emoji, one cluster")
            << QString::fromUtf8("\xF0\x9F\x98\x80")
            << QStringList{"text " + QString::fromUtf8("\xF0\x9F\x98\x80")} << 1;
        QTest::newRow("flag, one cluster")
            << QString::fromUtf8("🇫🇷") << QStringList{"text " + QString::fromUtf8("🇫🇷")} << 1;
        QTest::newRow("family, one cluster")
            << QString::fromUtf8("👨‍👩‍👧‍👦")
            << QStringList{"text " + QString::fromUtf8("👨‍👩‍👧‍👦")} << 1;
        // The escape character, U+007F, U+0085 and NUL are left out and cost no pause. The rest of
        // the sequence is ordinary text, which this layout lacks, so the count is a, [, 3, 1, m,
        // b, c: seven. The odd characters are appended one by one because a NUL would end the
        // string literal.
        QTest::newRow("control characters skipped")
            << QString("a\x1b[31mb") + QChar(0x7f) + QChar(0x85) + QChar(0) + "c"
            << stroke(38) + QStringList{"text [", "text 3", "text 1", "text m"} + stroke(56) +
                   stroke(54)
            << 7;
        // Half of a surrogate pair is no character by itself; the two letters around them account
        // for both pauses.
        QTest::newRow("lone surrogates skipped")
            << QString("a") + QChar(0xD800) + "b" + QChar(0xDC00) << stroke(38) + stroke(56) << 2;
    }
    void eventSequences() {
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        QFETCH(int, paced);
        QCOMPARE(typeAndWait(text), Outcome::completed);
        QCOMPARE(injector_->recorded(), events);
        QCOMPARE(clock_->sleeps.first(), 0.3);
        // At the fast speed a character has 5 ms, and the fake events take no time, so the pause
        // is the whole interval.
        QCOMPARE(paceSleeps(), QList<double>(paced, 0.005));
        QCOMPARE(injector_->begins, 1);
        QCOMPARE(injector_->ends, 1);
    }

    void aReceivingWindowsLayoutTypesWithItsOwnKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("paced");
        QTest::newRow("a key where this computer has another") << "a" << stroke(24) << 1;
        QTest::newRow("that layout's Shift")
            << "A" << QStringList{"down 62 +shift", "down 24 +shift", "up 24 +shift", "up 62"} << 1;
        QTest::newRow("that layout's AltGr")
            << "@" << QStringList{"down 108 +altgr", "down 19 +altgr", "up 19 +altgr", "up 108"}
            << 1;
        // Four events but one pause: pacing counts characters of the text, not strokes.
        QTest::newRow("a dead key and its letter, paced as one character")
            << "ê" << stroke(34) + stroke(26) << 1;
        // The third-level key goes down before the fifth-level one and comes up after it.
        QTest::newRow("the fifth level") << "Λ"
                                         << QStringList{"down 108 +altgr+level5",
                                                        "down 94 +altgr+level5",
                                                        "down 26 +altgr+level5",
                                                        "up 26 +altgr+level5",
                                                        "up 94",
                                                        "up 108"}
                                         << 1;
        // Five code units, four characters: CR and LF together are one Return.
        QTest::newRow("line breaks and tab")
            << "a\r\n\ta" << stroke(24) + stroke(36) + stroke(23) + stroke(24) << 4;
        QTest::newRow("control characters skipped") << "a\x1b" << stroke(24) << 1;
    }
    void aReceivingWindowsLayoutTypesWithItsOwnKeys() {
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        QFETCH(int, paced);
        std::optional<Outcome> outcome;
        // The layout is passed as a function that the typer calls itself, so the keys are those of
        // the window found at that time. This form of type() also hands the completion the details
        // of a refusal.
        QVERIFY(typer_->type(text, TypingSpeed::fast, 0.3, guestLayout,
                             [&](Outcome o, const KeyboardTyper::Refusal&) { outcome = o; }));
        WAIT_VERIFY(outcome, 20000);
        QCOMPARE(*outcome, Outcome::completed);
        QCOMPARE(injector_->recorded(), events);
        QCOMPARE(paceSleeps(), QList<double>(paced, 0.005));
        // Nothing goes through text events, so no key of this computer's is ever bound for it.
        QVERIFY(injector_->prepared.isEmpty());
    }

    void aReceivingWindowsLayoutWithoutKeysForTheTextRefusesTheRun() {
        std::optional<Outcome> outcome;
        KeyboardTyper::Refusal refusal;
        // Stays -1 if the layout is not asked for at all.
        int sleepsWhenChosen = -1;
        const auto choose = [&] {
            sleepsWhenChosen = int(clock_->sleeps.size());
            return guestLayout();
        };
        QVERIFY(typer_->type("aé€é", TypingSpeed::fast, 1.0, choose,
                             [&](Outcome o, const KeyboardTyper::Refusal& r) {
                                 outcome = o;
                                 refusal = r;
                             }));
        WAIT_VERIFY(outcome, 20000);
        QCOMPARE(*outcome, Outcome::lacksKeys);
        // The missing characters are listed once each, in the order of the text, although "é"
        // occurs twice.
        QCOMPARE(refusal.lacking, (QStringList{"é", "€"}));
        QCOMPARE(refusal.layout, QString("xx(test)"));
        // Chosen once the wait was over, and nothing typed, not even the first letter.
        QCOMPARE(sleepsWhenChosen, 1);
        // The text is checked whole before the injector begins, so a refusal leaves the keyboard
        // alone.
        QCOMPARE(injector_->begins, 0);
        QVERIFY(injector_->recorded().isEmpty());
    }

    void paceFollowsTheSpeed() {
        QCOMPARE(typeAndWait("ab", TypingSpeed::slow, 3.0), Outcome::completed);
        // The wait comes first, then one pause per character, the last one included.
        QCOMPARE(clock_->sleeps, QList<double>({3.0, 0.06, 0.06}));
    }

    // A desktop that takes some milliseconds to take each key (the portal's round trips): the
    // pause makes up the rest of the interval (60 ms), so that the pace stays the speed's. A key
    // a little slower than the interval shortens the next pause; a much slower one is made up
    // for by half an interval at most, not in a burst after it.
    void thePaceCountsFromWhenEachCharacterWasDue_data() {
        // Seconds the injector takes for each key. The other column lists all sleeps, the 3.0 wait
        // included, and a character that is already late adds none.
        QTest::addColumn<QList<double>>("perKey");
        QTest::addColumn<QList<double>>("pauses");
        QTest::newRow("quicker than the pace")
            << QList<double>{0.01, 0.01, 0.01} << QList<double>({3.0, 0.05, 0.05, 0.05});
        // The first key ends at 0.07, 0.01 after its interval, so no pause follows. The second
        // ends at 0.08 and the next is due at 0.12: a pause of 0.04. The third ends at 0.13 with
        // 0.18 due, which is back to 0.05.
        QTest::newRow("one a little slower")
            << QList<double>{0.07, 0.01, 0.01} << QList<double>({3.0, 0.04, 0.05});
        // The first key is 0.44 late, of which 0.03 is carried over. The next interval therefore
        // ends at 0.53; the second key is done at 0.51, leaving 0.02, and the third has its usual
        // 0.05.
        QTest::newRow("one much slower, no burst after")
            << QList<double>{0.5, 0.01, 0.01} << QList<double>({3.0, 0.02, 0.05});
        QTest::newRow("all slower than the pace")
            << QList<double>{0.1, 0.1, 0.1} << QList<double>({3.0});
    }
    void thePaceCountsFromWhenEachCharacterWasDue() {
        QFETCH(QList<double>, perKey);
        QFETCH(QList<double>, pauses);
        injector_->afterEvent = [this, perKey](int count) {
            // An unmodified key makes two events, so events 2, 4 and 6 take entries 0, 1 and 2.
            if (count % 2 == 0) { // once per key, at its release
                // The time is moved forward under the clock's own mutex, as more than one thread
                // can use the clock.
                std::lock_guard guard(clock_->mutex);
                clock_->time += perKey.value(count / 2 - 1);
            }
        };
        QCOMPARE(typeAndWait("abc", TypingSpeed::slow, 3.0), Outcome::completed);
        // The sizes are compared first because the loop indexes both lists. The pauses are
        // differences of floating-point times, hence the tolerance below.
        QCOMPARE(clock_->sleeps.size(), pauses.size());
        for (qsizetype i = 0; i < pauses.size(); ++i)
            QVERIFY2(qAbs(clock_->sleeps[i] - pauses[i]) < 1e-9,
                     qPrintable(QString("pause %1: %2, expected %3")
                                    .arg(i)
                                    .arg(clock_->sleeps[i])
                                    .arg(pauses[i])));
    }

    void theInjectorLearnsAheadWhatItWillType() {
        QCOMPARE(typeAndWait("añaõñ😀a"), Outcome::completed);
        QCOMPARE(injector_->prepared.size(), 1);
        // Letters that have keys are left out, while repeats and order are kept, so the injector
        // sees the characters just as they will come.
        QCOMPARE(injector_->prepared.first(), QStringList({"ñ", "õ", "ñ", QString::fromUtf8("😀")}));
    }

    void theLookAheadIsRefilledAsTheRunGoesOn() {
        // 300 characters the layout lacks, among letters it has: announced in stretches of 256
        // clusters, every 64 typed, each stretch going on from where the previous one ended.
        QString text;
        QStringList missing;
        for (int i = 0; i < 300; ++i) {
            // The 80 code points run from U+3041 to U+3090, none of them in the layout. Going past
            // U+3098 would bring in combining marks, which join the character before them and
            // upset the count.
            const QString character(QChar(0x3041 + i % 80));
            text += character + "a";
            missing << character;
        }
        QCOMPARE(typeAndWait(text), Outcome::completed);
        // The text is 600 clusters long, more than one stretch of 256 can hold.
        QVERIFY2(injector_->prepared.size() >= 5,
                 qPrintable(QString("%1 stretches").arg(injector_->prepared.size())));
        QStringList announced;
        for (const QStringList& stretch : std::as_const(injector_->prepared))
            announced += stretch;
        // Joined together, the stretches must give the list exactly: an overlap would repeat
        // characters and a gap would lose some.
        QCOMPARE(announced, missing);
    }

    void goingAwayCutsALongWaitShort() {
        // A real clock, so that there is a real sleep to cut short. It is declared before the
        // typer and so outlives it.
        SystemClock clock;
        auto typer = std::make_unique<KeyboardTyper>(*mapper_, *injector_, *monitor_, clock);
        QVERIFY(typer->type("abc", TypingSpeed::fast, 30.0, [](Outcome) {}));
        QElapsedTimer elapsed;
        elapsed.start();
        // Destruction has to wake the sleeping run and wait for it; without the waking this line
        // would take nearly 30 seconds.
        typer.reset();
        QVERIFY2(elapsed.elapsed() < 5000,
                 qPrintable(QString("the typer took %1 ms to go").arg(elapsed.elapsed())));
        QVERIFY(injector_->interrupted);
        QVERIFY(injector_->recorded().isEmpty());
    }

    void escapeDuringTheWaitTypesNothing() {
        clock_->afterSleep = [this](double total) {
            if (total == 0.3) // the wait
                monitor_->pressEscape();
        };
        QCOMPARE(typeAndWait("abc"), Outcome::cancelled);
        QVERIFY(injector_->recorded().isEmpty());
        QCOMPARE(clock_->sleeps.first(), 0.3); // the whole wait, in one sleep
        // A cancelled run still ends the injector, once, even though it typed nothing.
        QCOMPARE(injector_->ends, 1);
    }

    void escapeInTheMiddleFinishesTheCharacterAndStops() {
        injector_->afterEvent = [this](int count) {
            // The second event is the release of "a": Escape arrives with the character complete
            // and its pause still to come.
            if (count == 2)
                monitor_->pressEscape();
        };
        QCOMPARE(typeAndWait("abc"), Outcome::cancelled);
        QCOMPARE(injector_->recorded(), stroke(38));
        QCOMPARE(paceSleeps(), QList<double>({0.005})); // the character's own pause, then stop
    }

    void escapeWhileIdleChangesNothing() {
        // An Escape outside a run is not remembered, or the next run would be cancelled at its
        // start. The monitor is started and stopped once per run and keeps no handler in between.
        monitor_->pressEscape();
        QCOMPARE(typeAndWait("a"), Outcome::completed);
        QCOMPARE(typeAndWait("b"), Outcome::completed);
        QCOMPARE(monitor_->starts, 2);
        QCOMPARE(monitor_->stops, 2);
        QVERIFY(!monitor_->onEscape);
    }

    void aSecondRequestIsRefusedWhileBusy() {
        std::atomic<bool> release{false};
        // Holds the first run inside its first sleep until released, so that the second request
        // surely meets a busy typer. The flag is atomic because it is set here and read on the
        // run's thread.
        clock_->afterSleep = [&](double) {
            while (!release)
                QThread::msleep(1);
        };
        std::optional<Outcome> first;
        QVERIFY(typer_->type("ab", TypingSpeed::fast, 0.3, [&](Outcome o) { first = o; }));
        bool secondCalled = false;
        QVERIFY(!typer_->type("zz", TypingSpeed::fast, 0.3, [&](Outcome) { secondCalled = true; }));
        QVERIFY(typer_->isTyping());
        release = true;
        WAIT_COMPARE(first, Outcome::completed, 5000);
        QVERIFY(!secondCalled);
        QCOMPARE(injector_->recorded(), stroke(38) + stroke(56));
        QCOMPARE(typeAndWait("c"), Outcome::completed);
    }

    void refusedUntilTheCompletionHasRun() {
        std::optional<Outcome> outcome;
        QVERIFY(typer_->type("a", TypingSpeed::fast, 0.3, [&](Outcome o) { outcome = o; }));
        // The run is over on its thread, but the main loop has not delivered the outcome yet.
        QDeadlineTimer deadline(10000);
        // Sleeps without turning the main loop: the run can finish, but its outcome stays
        // undelivered. The typer counts as busy until the completion has been called, so the
        // request below is refused.
        while (injector_->ends == 0 && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(!typer_->type("b", TypingSpeed::fast, 0.3, [](Outcome) {}));
        WAIT_COMPARE(outcome, Outcome::completed, 5000);
        QCOMPARE(typeAndWait("b"), Outcome::completed);
    }

    void heldKeysAreWaitedFor() {
        injector_->heldSends = 5;
        QCOMPARE(typeAndWait("a"), Outcome::completed);
        QCOMPARE(injector_->recorded(), stroke(38));
        // Five attempts meet held keys, and each is followed by one poll sleep before the key goes
        // through.
        QCOMPARE(clock_->sleeps.count(KeyboardTyper::heldKeysPollInterval), 5);
    }

    void keysPressedDuringARunPauseIt() {
        injector_->afterEvent = [this](int count) {
            // Keys are held from the release of "a" on, so "b" waits three polls and is then typed
            // once, neither lost nor doubled.
            if (count == 2)
                injector_->heldSends = 3;
        };
        QCOMPARE(typeAndWait("ab"), Outcome::completed);
        QCOMPARE(injector_->recorded(), stroke(38) + stroke(56));
        QCOMPARE(clock_->sleeps.count(KeyboardTyper::heldKeysPollInterval), 3);
    }

    void keysHeldTooLongStopTheRunUntypedForThatReason() {
        // Far more refusals than the typer will wait out; the fake clock makes that long wait pass
        // quickly.
        injector_->heldSends = 1000000;
        // Not the user's Escape: the run ends with its own outcome, so that the user is told why.
        QCOMPARE(typeAndWait("a"), Outcome::keysHeld);
        QVERIFY(injector_->recorded().isEmpty());
        QCOMPARE(injector_->ends, 1);
    }

    void anInjectorThatCannotBeginEndsInItsOwnOutcome() {
        injector_->canBegin = false;
        // Not "completed": the user is told that nothing was typed.
        QCOMPARE(typeAndWait("abc"), Outcome::notStarted);
        QVERIFY(injector_->recorded().isEmpty());
        // No end without a begin that succeeded: there is no keyboard state to put back.
        QCOMPARE(injector_->ends, 0);
    }

    void aLostDisplayEndsTheRun() {
        injector_->afterEvent = [this](int count) {
            // The connection goes after the first letter. The run stops before "b", yet the
            // injector is still ended once.
            if (count == 2)
                injector_->isAlive = false;
        };
        QCOMPARE(typeAndWait("abc"), Outcome::lost);
        QCOMPARE(injector_->recorded(), stroke(38));
        QCOMPARE(injector_->ends, 1);
    }

    void aMegabyteCanBeStoppedAtAnyTime() {
        const QString text(1 << 20, QChar('a'));
        injector_->afterEvent = [this](int count) {
            // 2000 events are 1000 letters out of 1,048,576. The count must not grow after Escape,
            // which shows that the run looks for it between characters and does not queue the text
            // ahead.
            if (count == 2000)
                monitor_->pressEscape();
        };
        QCOMPARE(typeAndWait(text), Outcome::cancelled);
        QCOMPARE(injector_->recorded().size(), 2000);
    }

    void destroyingTheTyperStopsItsRun() {
        std::optional<Outcome> outcome;
        QVERIFY(typer_->type(QString(100000, QChar('a')), TypingSpeed::fast, 0.3,
                             [&](Outcome o) { outcome = o; }));
        // Waits until typing has really started, so that destruction meets a run in progress and
        // not its opening wait.
        WAIT_VERIFY(injector_->recorded().size() > 10, 5000);
        typer_.reset();
        QCOMPARE(injector_->ends, 1); // the keyboard was put back before the typer went away
        // The whole text would make 200000 events, two per letter, so a smaller count proves that
        // the run was cut short.
        QVERIFY(injector_->recorded().size() < 200000);
    }
};

// The fakes need no display, so a core application is enough; its event loop is what delivers the
// outcomes.
QTEST_GUILESS_MAIN(KeyboardTyperTest)
#include "KeyboardTyperTest.moc"
