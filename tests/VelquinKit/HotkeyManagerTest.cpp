/*
 * Checks how hotkeys are grabbed, dispatched and released, against a fake service that records the
 * grabs and plays the presses. Registering a hotkey puts a grab in the service and an action in
 * the manager; a press then comes back from the service through the installed handler, and the
 * manager picks the action by its id. A refused grab still leaves its action in the manager, which
 * is what retryRefused later works from. In each test the service is declared before the manager
 * that refers to it, so it is destroyed after it.
 */
#include "hotkeys/HotkeyManager.h"
#include "TypingFakes.h"

#include <QtTest>

using namespace velquin;

class HotkeyManagerTest : public QObject {
    Q_OBJECT

    static constexpr std::uint32_t signature = 0x564C514E; // "VLQN"

private slots:
    void aPressCallsItsActionOnceAndIsConsumed() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
        // Construction alone installs no handler; it is there once hotkeys have been registered.
        QVERIFY(!manager.handlerInstalled());
        int typed = 0, captured = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++typed; });
        manager.registerHotkey(HotkeyManager::captureShortcut, 2, [&] { ++captured; });
        QVERIFY(manager.handlerInstalled());
        QCOMPARE(manager.registrationCount(), 2);
        QVERIFY(service.press(HotkeyManager::typeShortcut));
        QCOMPARE(typed, 1);
        QCOMPARE(captured, 0);
        QCOMPARE(service.registered.first().second, (HotkeyId{signature, 1}));
    }

    void pressesThatAreNotOursArePassedOn() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
        int calls = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++calls; });
        // Both halves of the id must match: first a foreign signature with a number that is
        // registered, then the right signature with a number that is not.
        QVERIFY(!manager.handlePress({0x58585858, 1}));
        QVERIFY(!manager.handlePress({signature, 7}));
        QCOMPARE(calls, 0);
    }

    void theSameIdTwiceKeepsTheLaterAction() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
        int first = 0, second = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++first; });
        // The second call replaces the action of id 1 but keeps the first combination's grab. Both
        // combinations therefore run the later action, which makes two calls for it and none for
        // the first.
        manager.registerHotkey(HotkeyManager::captureShortcut, 1, [&] { ++second; });
        QVERIFY(service.press(HotkeyManager::typeShortcut));
        QVERIFY(service.press(HotkeyManager::captureShortcut));
        QCOMPARE(first, 0);
        QCOMPARE(second, 2);
    }

    void aRefusedCombinationIsToldAndCanBeHadOnceFreed() {
        fakes::FakeHotkeyService service;
        service.refused << HotkeyManager::typeShortcut;
        HotkeyManager manager(service, signature);
        int calls = 0;
        QVERIFY(!manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++calls; }));
        QVERIFY(manager.registerHotkey(HotkeyManager::captureShortcut, 2, [] {}));
        QVERIFY(!manager.isRegistered(1));
        // Two actions but one grab: the refused hotkey counts as an action, not as a registration.
        QCOMPARE(manager.actionCount(), 2);
        QVERIFY(!service.press(HotkeyManager::typeShortcut));
        QCOMPARE(calls, 0);

        // Still held by the other program: nothing changes.
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>());
        QCOMPARE(manager.registrationCount(), 1);
        // The other program let it go.
        service.refused.clear();
        // The result lists the ids that were obtained by this call, not those that are still
        // refused.
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>({1}));
        QVERIFY(manager.isRegistered(1));
        QVERIFY(service.press(HotkeyManager::typeShortcut));
        QCOMPARE(calls, 1);
        QCOMPARE(manager.retryRefused(), QList<std::uint32_t>()); // asked once only
        // One grab for each id; a third entry would mean that the retry had grabbed a combination
        // already held.
        QCOMPARE(service.registered.size(), 2);
    }

    void unregisterAllForgetsEverything() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
        int calls = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++calls; });
        manager.unregisterAll();
        QVERIFY(service.registered.isEmpty());
        QVERIFY(!service.handler);
        QCOMPARE(manager.registrationCount(), 0);
        QCOMPARE(manager.actionCount(), 0);
        QVERIFY(!manager.handlerInstalled());
        // The id was valid before unregisterAll, so the press is turned down because its action
        // has gone.
        QVERIFY(!manager.handlePress({signature, 1}));
        QCOMPARE(calls, 0);
    }

    void destructionReleasesTheGrabs() {
        fakes::FakeHotkeyService service;
        {
            // The inner scope ends the manager while the service lives on to be looked at.
            HotkeyManager manager(service, signature);
            manager.registerHotkey(HotkeyManager::typeShortcut, 1, [] {});
        }
        QVERIFY(service.registered.isEmpty());
        QVERIFY(!service.handler);
    }
};

QTEST_GUILESS_MAIN(HotkeyManagerTest)
#include "HotkeyManagerTest.moc"
