#include "hotkeys/HotkeyManager.h"
#include "TypingFakes.h"

#include <QtTest>

using namespace velquin;

class HotkeyManagerTest : public QObject {
    Q_OBJECT

    static constexpr std::uint32_t signature = HotkeyManager::fourCharCode("VLQN");

private slots:
    void theSignatureIsVLQN() { QCOMPARE(signature, 0x564C514Eu); }

    void aPressCallsItsActionOnceAndIsConsumed() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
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
        QVERIFY(!manager.handlePress({HotkeyManager::fourCharCode("XXXX"), 1}));
        QVERIFY(!manager.handlePress({signature, 7}));
        QCOMPARE(calls, 0);
    }

    void theSameIdTwiceKeepsTheLaterAction() {
        fakes::FakeHotkeyService service;
        HotkeyManager manager(service, signature);
        int first = 0, second = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++first; });
        manager.registerHotkey(HotkeyManager::captureShortcut, 1, [&] { ++second; });
        QVERIFY(service.press(HotkeyManager::typeShortcut));
        QVERIFY(service.press(HotkeyManager::captureShortcut));
        QCOMPARE(first, 0);
        QCOMPARE(second, 2);
    }

    void aRefusedCombinationIsSkippedSilently() {
        fakes::FakeHotkeyService service;
        service.refused << HotkeyManager::typeShortcut;
        HotkeyManager manager(service, signature);
        int calls = 0;
        manager.registerHotkey(HotkeyManager::typeShortcut, 1, [&] { ++calls; });
        QCOMPARE(manager.registrationCount(), 0);
        QCOMPARE(manager.actionCount(), 1); // kept, never called
        QVERIFY(!service.press(HotkeyManager::typeShortcut));
        QCOMPARE(calls, 0);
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
        QVERIFY(!manager.handlePress({signature, 1}));
        QCOMPARE(calls, 0);
    }

    void destructionReleasesTheGrabs() {
        fakes::FakeHotkeyService service;
        {
            HotkeyManager manager(service, signature);
            manager.registerHotkey(HotkeyManager::typeShortcut, 1, [] {});
        }
        QVERIFY(service.registered.isEmpty());
        QVERIFY(!service.handler);
    }
};

QTEST_GUILESS_MAIN(HotkeyManagerTest)
#include "HotkeyManagerTest.moc"
