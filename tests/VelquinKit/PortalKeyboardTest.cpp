// Typing through the desktop portal's RemoteDesktop keyboard, against a portal on the test's bus
// that answers as GNOME's and KDE's do.

#include "freedesktop/PortalKeyboard.h"
#include "FakeRemoteDesktopPortal.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <thread>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace velquin;
using Event = fakes::FakeRemoteDesktopPortal::Event;

namespace {

/// What the typer does with the keyboard, on a thread of its own as the typer does: the session
/// opens on the main thread meanwhile.
class Run {
public:
    Run(PortalKeyboard& keyboard, const QString& text, bool withReturn = false)
        : thread_([&keyboard, text, withReturn, this] {
              began = keyboard.begin();
              if (began) {
                  for (const QString& character : text.split(QString(), Qt::SkipEmptyParts)) {
                      int progress = 0;
                      if (keyboard.postText(character, progress) != KeyInjector::Delivery::sent)
                          delivered = false;
                  }
                  if (withReturn) {
                      const std::uint16_t enter =
                          *keyboard.keyCode(KeyInjector::NamedKey::returnKey);
                      if (keyboard.postKeys({{enter, true, {}}, {enter, false, {}}}) !=
                          KeyInjector::Delivery::sent)
                          delivered = false;
                  }
                  keyboard.end();
              }
              done = true;
          }) {}
    ~Run() { thread_.join(); }
    bool finished() {
        return QTest::qWaitFor([this] { return bool(done); }, 10000);
    }

    std::atomic<bool> began{false};
    std::atomic<bool> delivered{true};
    std::atomic<bool> done{false};

private:
    std::thread thread_;
};

QList<Event> typed(const QList<int>& keysyms) {
    QList<Event> events;
    for (const int keysym : keysyms)
        events << Event{true, keysym, true} << Event{true, keysym, false};
    return events;
}

/// Each run lets go of the modifiers the user may still hold (those of the shortcut).
QList<Event> modifiersLetGo() {
    QList<Event> events;
    for (const int code : {42, 54, 29, 97, 56, 100, 125, 126})
        events << Event{false, code, false};
    return events;
}
/// How a run on a new session starts: a Shift first, which a new session may lose.
const QList<Event> firstShift =
    QList<Event>{{false, 42, true}, {false, 42, false}} + modifiersLetGo();

} // namespace

class PortalKeyboardTest : public QObject {
    Q_OBJECT

    QStringList saved_;

    std::unique_ptr<PortalKeyboard> keyboard(const QString& token = {},
                                             PortalRequests::Deadlines deadlines = {}) {
        return std::make_unique<PortalKeyboard>(
            QDBusConnection::sessionBus(), token, [this](const QString& t) { saved_ << t; },
            PortalKeyboard::LayoutKeys{}, deadlines);
    }

private slots:
    void init() { saved_.clear(); }

    void theFirstRunOpensASessionAndTypesLegacyKeysyms() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        auto typing = keyboard();
        {
            Run run(*typing, QString::fromUtf8("aé€") + QChar(0x0142), true);
            QVERIFY(run.finished());
            QVERIFY(run.began);
            QVERIFY(run.delivered);
        }
        // A Shift first, which a new session may lose; then each character as the keysym
        // compositors find on a layout (€ is EuroSign, not the Unicode keysym 0x10020ac).
        const QList<Event> expected =
            firstShift + typed({'a', XKB_KEY_eacute, XKB_KEY_EuroSign, XKB_KEY_lstroke}) +
            QList<Event>{{false, 28, true}, {false, 28, false}};
        QCOMPARE(portal.events, expected);
        QCOMPARE(portal.overlapping, 0); // each event waited for its answer
    }

    // Keys of the user's layout go as the keyboard's own codes (evdev's, XKB's less 8), AltGr
    // being the key the layout says.
    void keysGoAsTheKeyboardsCodes() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        PortalKeyboard typing(QDBusConnection::sessionBus(), QString(), [](const QString&) {},
                              {{}, [] { return std::optional<std::uint16_t>(108); }});
        std::atomic<bool> done{false};
        KeyInjector::Delivery delivery = KeyInjector::Delivery::failed;
        std::thread thread([&] {
            if (typing.begin()) {
                const std::uint16_t altGr = *typing.keyCode(KeyInjector::NamedKey::levelThree);
                const Modifiers held = Modifier::levelThree;
                delivery = typing.postKeys({{altGr, true, held},
                                            {26, true, held},
                                            {26, false, held},
                                            {altGr, false, held}});
                typing.end();
            }
            done = true;
        });
        const bool finished = QTest::qWaitFor([&] { return bool(done); }, 10000);
        thread.join();
        QVERIFY(finished);
        QCOMPARE(delivery, KeyInjector::Delivery::sent);
        const QList<Event> altGrE = {
            {false, 100, true}, {false, 18, true}, {false, 18, false}, {false, 100, false}};
        QCOMPARE(portal.events, firstShift + altGrE);
    }

    void theSessionIsKeptForTheNextRun() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        auto typing = keyboard();
        for (const char* text : {"ab", "cd"}) {
            Run run(*typing, text);
            QVERIFY(run.finished());
            QVERIFY(run.began);
        }
        QCOMPARE(portal.sessionsCreated, 1);
        QCOMPARE(portal.events,
                 firstShift + typed({'a', 'b'}) + modifiersLetGo() + typed({'c', 'd'}));
    }

    // What the keyboard asks for: a keyboard, kept until revoked, with the token it has. Without
    // the persist mode a desktop given a token forgets the grant, so both go together; GNOME 43's
    // portal (version 1) knows neither, and asks in every session.
    void theDevicesAskedFor_data() {
        QTest::addColumn<uint>("version");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("restoreToken"); // null: not sent
        QTest::addColumn<QVariant>("persistMode");  // null: not sent
        QTest::addColumn<QStringList>("saved");
        QTest::addRow("first run")
            << 2u << QString() << QVariant() << QVariant(2u) << QStringList{"token-1"};
        // The desktop's new token replaces the stored one.
        QTest::addRow("a stored token")
            << 2u << QString("stored-token") << QVariant(QString("stored-token")) << QVariant(2u)
            << QStringList{"token-1"};
        QTest::addRow("a first-version portal")
            << 1u << QString("stored-token") << QVariant() << QVariant() << QStringList();
    }
    void theDevicesAskedFor() {
        QFETCH(uint, version);
        QFETCH(QString, stored);
        QFETCH(QVariant, restoreToken);
        QFETCH(QVariant, persistMode);
        QFETCH(QStringList, saved);
        fakes::FakeRemoteDesktopPortal portal(version);
        QVERIFY(portal.start());
        auto typing = keyboard(stored);
        Run run(*typing, "x");
        QVERIFY(run.finished());
        QVERIFY(run.began);
        QCOMPARE(portal.selectOptions.size(), 1);
        const QVariantMap& options = portal.selectOptions[0];
        QCOMPARE(options.value("types").toUInt(), 1u);
        QCOMPARE(options.value("restore_token"), restoreToken);
        QCOMPARE(options.value("persist_mode"), persistMode);
        QCOMPARE(saved_, saved);
    }

    void refusedConsentTypesNothingAndIsAskedAgainNextTime() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        portal.startResponse = 1;
        auto typing = keyboard();
        QSignalSpy changes(typing.get(), &PortalKeyboard::sessionChanged);
        {
            Run run(*typing, "x");
            QVERIFY(run.finished());
            QVERIFY(!run.began);
        }
        QVERIFY(portal.events.isEmpty());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes[0][0].toBool(), false);
        QCOMPARE(typing->consent(), SessionAccess::Consent::refused);
        portal.startResponse = 0;
        Run again(*typing, "y");
        QVERIFY(again.finished());
        QVERIFY(again.began);
        QCOMPARE(portal.sessionsCreated, 2);
        QCOMPARE(portal.events, firstShift + typed({'y'}));
        QCOMPARE(typing->consent(), SessionAccess::Consent::granted);
    }

    // The Permissions tab asks again without typing; a kept token is a consent given earlier.
    void consentIsAskedWithoutTyping() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        QCOMPARE(keyboard("stored-token")->consent(), SessionAccess::Consent::granted);
        auto typing = keyboard();
        QCOMPARE(typing->consent(), SessionAccess::Consent::notAsked);
        QSignalSpy changes(typing.get(), &PortalKeyboard::sessionChanged);
        typing->askConsent();
        typing->askConsent(); // while it opens: one session
        WAIT_COMPARE(changes.count(), 1, 5000);
        QVERIFY(changes[0][0].toBool());
        QCOMPARE(typing->consent(), SessionAccess::Consent::granted);
        QCOMPARE(portal.sessionsCreated, 1);
        QVERIFY(portal.events.isEmpty());
        // The next run types in that session, Shift first as in any new one.
        Run run(*typing, "z");
        QVERIFY(run.finished());
        QCOMPARE(portal.sessionsCreated, 1);
        QCOMPARE(portal.events, firstShift + typed({'z'}));
    }

    void aSessionTheDesktopClosedIsOpenedAgain() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        auto typing = keyboard();
        {
            Run run(*typing, "a");
            QVERIFY(run.finished());
        }
        portal.closeSession();
        WAIT_VERIFY(!typing->alive(), 5000);
        Run run(*typing, "b");
        QVERIFY(run.finished());
        QVERIFY(run.began);
        QCOMPARE(portal.sessionsCreated, 2);
        QCOMPARE(portal.events, firstShift + typed({'a'}) + firstShift + typed({'b'}));
    }

    // A late word of an earlier session's end leaves the session in use open.
    void aLateClosedOfAnEarlierSessionEndsNothing() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        auto typing = keyboard();
        {
            Run run(*typing, "a");
            QVERIFY(run.finished());
        }
        const QString first = portal.session();
        portal.closeSession();
        WAIT_VERIFY(!typing->alive(), 5000);
        {
            Run run(*typing, "b");
            QVERIFY(run.finished());
        }
        QCOMPARE(portal.sessionsCreated, 2);
        portal.closeSession(first);
        // Still the second session, which takes the next run's keys.
        Run run(*typing, "c");
        QVERIFY(run.finished());
        QVERIFY(run.began);
        QCOMPARE(portal.sessionsCreated, 2);
        QVERIFY(typing->alive());
    }

    // A portal that never answers Start holds nothing up for good: the run ends as refused once
    // the request's deadline is past, the session given up on is closed, and the next run asks
    // anew.
    void aStartNeverAnsweredEndsAndTheNextRunAsksAgain() {
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        portal.answersStart = false;
        auto typing = keyboard({}, PortalRequests::Deadlines{2000, 1500});
        {
            Run run(*typing, "a");
            QVERIFY(QTest::qWaitFor([&] { return bool(run.done); }, 20000));
            QVERIFY(!run.began);
        }
        QCOMPARE(portal.sessionsCreated, 1);
        WAIT_COMPARE(portal.closedByVelquin, QStringList{portal.session()}, 5000);
        portal.answersStart = true;
        Run run(*typing, "b");
        QVERIFY(run.finished());
        QVERIFY(run.began);
        QCOMPARE(portal.sessionsCreated, 2);
        QCOMPARE(portal.events, firstShift + typed({'b'}));
    }

    // A portal that goes away (it restarts) fails what it owed at once, and its session with it:
    // the next run opens one with the new portal.
    void aPortalThatGoesAwayTakesItsSessionWithIt() {
        auto typing = keyboard({}, PortalRequests::Deadlines{8000, 8000});
        std::unique_ptr<Run> first;
        {
            fakes::FakeRemoteDesktopPortal portal;
            QVERIFY(portal.start());
            portal.answersStart = false;
            first = std::make_unique<Run>(*typing, "a");
            QVERIFY(QTest::qWaitFor([&] { return portal.sessionsCreated == 1; }, 10000));
        }
        // Gone, and the run with it, long before any deadline.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return bool(first->done); }, 30000));
        QVERIFY2(clock.elapsed() < 6000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QVERIFY(!first->began);
        fakes::FakeRemoteDesktopPortal portal;
        QVERIFY(portal.start());
        Run run(*typing, "b");
        QVERIFY(run.finished());
        QVERIFY(run.began);
        QCOMPARE(portal.sessionsCreated, 1);
        QCOMPARE(portal.events, firstShift + typed({'b'}));
    }

    void withoutAPortalNothingStarts() {
        auto typing = keyboard();
        QCOMPARE(PortalKeyboard::offeredVersion(QDBusConnection::sessionBus()), 0u);
        Run run(*typing, "x");
        QVERIFY(run.finished());
        QVERIFY(!run.began);
    }
};

QTEST_GUILESS_MAIN(PortalKeyboardTest)
#include "PortalKeyboardTest.moc"
