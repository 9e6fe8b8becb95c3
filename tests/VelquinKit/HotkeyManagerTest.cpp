/*
 * Runs HotkeyManager against a fake hotkey service that can refuse combinations and simulate
 * presses. A registration passes from the manager to the service, and a press comes back through
 * the handler the manager installed, which finds the action by its id and says whether the press
 * was consumed. The service is declared before the manager in each test, because the manager gives
 * back its grabs when destroyed and needs the service to be there still.
 */
#include "hotkeys/HotkeyManager.h"
#include "TypingFakes.h"

#include <QtTest>

using namespace velquin;

namespace {

/// Two combinations as a program registers them.
const Hotkey typeKeys{U'v', Modifier::control | Modifier::alt};
const Hotkey captureKeys{U'c', Modifier::control | Modifier::alt};

} // namespace

class HotkeyManagerTest : public QObject {
    Q_OBJECT

private slots:
    void aPressCallsItsActionOnceAndIsConsumed() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service);
        // Creating the manager does not install the handler; the first registrations do.
        QVERIFY(!manager.handlerInstalled());
        int typed = 0, captured = 0;
        manager.registerHotkey(typeKeys, 1, [&] { ++typed; });
        manager.registerHotkey(captureKeys, 2, [&] { ++captured; });
        QVERIFY(manager.handlerInstalled());
        QCOMPARE(manager.registrationCount(), 2);
        QVERIFY(service.press(typeKeys));
        QCOMPARE(typed, 1);
        QCOMPARE(captured, 0);
        QCOMPARE(service.registered.first().second, (HotkeyId{1}));
    }

    void pressesThatAreNotOursArePassedOn() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service);
        int calls = 0;
        manager.registerHotkey(typeKeys, 1, [&] { ++calls; });
        // Asked directly, since the service has no combination to press for an id that was not
        // registered. False lets the press go on to others.
        QVERIFY(!manager.handlePress({7}));
        QCOMPARE(calls, 0);
    }

    void theSameIdTwiceKeepsTheLaterAction() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service);
        int first = 0, second = 0;
        manager.registerHotkey(typeKeys, 1, [&] { ++first; });
        // The action is replaced, but both combinations stay grabbed: each of the two presses
        // below runs the second action, hence 2 and 0.
        manager.registerHotkey(captureKeys, 1, [&] { ++second; });
        QVERIFY(service.press(typeKeys));
        QVERIFY(service.press(captureKeys));
        QCOMPARE(first, 0);
        QCOMPARE(second, 2);
    }

    void aRefusedCombinationIsToldAndCanBeHadOnceFreed() {
        fakes::FakeHotkeyService service;
        service.refused << typeKeys;
        HotkeyManager manager(service);
        int calls = 0;
        QVERIFY(!manager.registerHotkey(typeKeys, 1, [&] { ++calls; }));
        QVERIFY(manager.registerHotkey(captureKeys, 2, [] {}));
        QVERIFY(!manager.isRegistered(1));
        // The refused action is kept for a later retry, so two actions stand beside a single
        // registration.
        QCOMPARE(manager.actionCount(), 2);
        QVERIFY(!service.press(typeKeys));
        QCOMPARE(calls, 0);

        // Still held by the other program: nothing changes.
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>());
        QCOMPARE(manager.registrationCount(), 1);
        // The other program let it go.
        service.refused.clear();
        // The answer lists the ids that were obtained by this retry, not those registered before.
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>({1}));
        QVERIFY(manager.isRegistered(1));
        QVERIFY(service.press(typeKeys));
        QCOMPARE(calls, 1);
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>()); // asked once only
        QCOMPARE(service.registered.size(), 2);
    }

    void unregisterAllForgetsEverything() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service);
        int calls = 0;
        manager.registerHotkey(typeKeys, 1, [&] { ++calls; });
        manager.unregisterAll();
        QVERIFY(service.registered.isEmpty());
        QVERIFY(!service.handler);
        QCOMPARE(manager.registrationCount(), 0);
        QCOMPARE(manager.actionCount(), 0);
        QVERIFY(!manager.handlerInstalled());
        // A press already on its way when everything was released finds no action and is not
        // consumed.
        QVERIFY(!manager.handlePress({1}));
        QCOMPARE(calls, 0);
    }

    void destructionReleasesTheGrabs() {
        fakes::FakeHotkeyService service;
        {
            // The inner scope ends the manager while the service lives on to be examined.
            HotkeyManager manager(service);
            manager.registerHotkey(typeKeys, 1, [] {});
        }
        QVERIFY(service.registered.isEmpty());
        QVERIFY(!service.handler);
    }
};

QTEST_GUILESS_MAIN(HotkeyManagerTest)
#include "HotkeyManagerTest.moc"
