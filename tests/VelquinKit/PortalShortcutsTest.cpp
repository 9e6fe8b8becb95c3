// Global shortcuts through the desktop portal, against a portal on the test's bus that keeps
// shortcuts as GNOME's and KDE's do.

#include "freedesktop/PortalShortcuts.h"
#include "FakeGlobalShortcutsPortal.h"
#include "WaitFor.h"
#include "freedesktop/PortalRequests.h"
#include "hotkeys/HotkeyManager.h"

#include <QScopeGuard>
#include <QtTest>

using namespace velquin;

namespace {

/// Two combinations as a program registers them.
const Hotkey typeKeys{U'v', Modifier::control | Modifier::alt};
const Hotkey captureKeys{U'c', Modifier::control | Modifier::alt};

const HotkeyId typeId{1};
const HotkeyId captureId{2};

PortalShortcuts::Action describe(HotkeyId id) {
    return id == typeId ? PortalShortcuts::Action{"type-clipboard", "Type Clipboard"}
                        : PortalShortcuts::Action{"capture-text", "Capture Text"};
}

/// Velquin's side: the two shortcuts registered together, as at start, and what the desktop said
/// of their keys.
struct Client {
    PortalShortcuts shortcuts{QDBusConnection::sessionBus(), describe};
    QMap<std::uint32_t, bool> bound;
    QList<HotkeyId> pressed;
    Client() {
        shortcuts.setBoundHandler([this](HotkeyId id, bool has) { bound[id.id] = has; });
        shortcuts.setHandler([this](HotkeyId id) {
            pressed << id;
            return true;
        });
        shortcuts.registerHotkey(typeKeys, typeId);
        shortcuts.registerHotkey(captureKeys, captureId);
    }
    bool answered() {
        return QTest::qWaitFor([this] { return bound.size() == 2; }, 5000);
    }
};

QString boundText(const QMap<std::uint32_t, bool>& bound) {
    QStringList parts;
    for (auto it = bound.cbegin(); it != bound.cend(); ++it)
        parts << QString("%1=%2").arg(it.key()).arg(it.value());
    return parts.join(' ');
}

} // namespace

class PortalShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void requestsOnOneConnectionNeverShareAToken() {
        // The shortcuts and the typing keyboard talk to the portal on one connection, which
        // names sessions and requests by their tokens: with the same token twice, GNOME refused
        // the keyboard's session ("already exported").
        PortalRequests shortcuts(QDBusConnection::sessionBus());
        PortalRequests keyboard(QDBusConnection::sessionBus());
        QSet<QString> tokens;
        for (int i = 0; i < 3; ++i)
            tokens << shortcuts.newToken() << keyboard.newToken();
        QCOMPARE(tokens.size(), 6);
    }

    void theDesktopIsAskedOnceForBothWithTheirKeys() {
        fakes::FakeGlobalShortcutsPortal portal;
        QVERIFY(portal.start());
        Client client;
        QVERIFY2(client.answered(), qPrintable(boundText(client.bound)));
        QCOMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, true}, {2, true}}));
        QCOMPARE(portal.lists, 1); // listed before binding
        QCOMPARE(portal.binds.size(), 1);
        const QList<PortalShortcut>& asked = portal.binds.first();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].id, QString("type-clipboard"));
        QCOMPARE(asked[0].properties.value("preferred_trigger").toString(), QString("CTRL+ALT+v"));
        QCOMPARE(asked[0].properties.value("description").toString(), QString("Type Clipboard"));
        QCOMPARE(asked[1].properties.value("preferred_trigger").toString(), QString("CTRL+ALT+c"));

        portal.activate("capture-text");
        WAIT_COMPARE(client.pressed.size(), 1, 5000);
        QCOMPARE(client.pressed.first(), captureId);
    }

    // What the desktop keeps already is not asked for again: each request opens its dialog, or
    // its settings.
    void shortcutsTheDesktopKeepsAreNotAskedForAgain() {
        fakes::FakeGlobalShortcutsPortal portal;
        portal.kept = {PortalShortcut{"type-clipboard", {{"trigger_description", "Ctrl+Alt+V"}}},
                       PortalShortcut{"capture-text", {{"trigger_description", "Super+C"}}}};
        QVERIFY(portal.start());
        Client client;
        QVERIFY2(client.answered(), qPrintable(boundText(client.bound)));
        QCOMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, true}, {2, true}}));
        QVERIFY(portal.binds.isEmpty());
        portal.activate("type-clipboard");
        WAIT_COMPARE(client.pressed.size(), 1, 5000);
        QCOMPARE(client.pressed.first(), typeId);
    }

    // The list the desktop returns says what is bound, whatever its response code.
    void theReturnedListHoldsOverTheResponseCode_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<QStringList>("gives");
        QTest::addColumn<bool>("typeBound");
        QTest::addColumn<bool>("captureBound");
        QTest::newRow("granted") << 0u << QStringList{"type-clipboard", "capture-text"} << true
                                 << true;
        QTest::newRow("failed, yet both bound")
            << 2u << QStringList{"type-clipboard", "capture-text"} << true << true;
        QTest::newRow("one left without keys")
            << 0u << QStringList{"type-clipboard"} << true << false;
        QTest::newRow("dialog cancelled") << 1u << QStringList() << false << false;
    }
    void theReturnedListHoldsOverTheResponseCode() {
        QFETCH(uint, response);
        QFETCH(QStringList, gives);
        QFETCH(bool, typeBound);
        QFETCH(bool, captureBound);
        fakes::FakeGlobalShortcutsPortal portal;
        portal.bindResponse = response;
        portal.bindGives = gives;
        QVERIFY(portal.start());
        Client client;
        QVERIFY2(client.answered(), qPrintable(boundText(client.bound)));
        QCOMPARE(client.bound.value(1), typeBound);
        QCOMPARE(client.bound.value(2), captureBound);
        // A shortcut without keys does nothing, even if the desktop says it was pressed.
        portal.activate("capture-text");
        portal.activate("type-clipboard");
        // Then a signal that must come through, after which the others have been handled: one
        // more press of a bound shortcut, or the user giving keys in the desktop's settings.
        const int expected = (int(typeBound) * 2 + int(captureBound));
        if (typeBound) {
            portal.activate("type-clipboard");
            WAIT_COMPARE(client.pressed.size(), expected, 5000);
        } else {
            portal.change({"type-clipboard"});
            WAIT_COMPARE(client.bound.value(1), true, 5000);
        }
        QCOMPARE(client.pressed.size(), expected);
    }

    // Keys the user takes away or gives in the desktop's settings are followed.
    void changesInTheDesktopsSettingsAreFollowed() {
        fakes::FakeGlobalShortcutsPortal portal;
        QVERIFY(portal.start());
        Client client;
        QVERIFY(client.answered());
        portal.change({"type-clipboard"});
        WAIT_COMPARE(client.bound.value(2), false, 5000);
        QCOMPARE(client.bound.value(1), true);
        portal.change({"type-clipboard", "capture-text"});
        WAIT_COMPARE(client.bound.value(2), true, 5000);
    }

    void withoutAPortalNoShortcutHasKeys() {
        Client client;
        QVERIFY2(client.answered(), qPrintable(boundText(client.bound)));
        QCOMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, false}, {2, false}}));
    }

    // The application id goes first, unanswered yet: the portal takes a connection's calls in
    // order, and refuses the id once another call made it choose one.
    void theApplicationIdGoesBeforeAnyOtherCall() {
        fakes::FakeGlobalShortcutsPortal portal;
        QVERIFY(portal.start());
        PortalShortcuts::registerApplication(QDBusConnection::sessionBus(), "app.velquin.Velquin");
        Client client;
        QVERIFY(client.answered());
        QCOMPARE(portal.registry->appId, QString("app.velquin.Velquin"));
        QCOMPARE(portal.registry->registered,
                 QStringList{QDBusConnection::sessionBus().baseService()});
    }

    // A portal that restarts knows nothing of the earlier one: the new one gets the application
    // id first, then the shortcuts are asked for again, and the desktop, which kept them, shows
    // no dialog; meanwhile they were said to have no keys.
    void aPortalThatRestartsIsToldAgain() {
        PortalRequests::setApplicationId("app.velquin.Velquin");
        const auto unset = qScopeGuard([] { PortalRequests::setApplicationId({}); });
        auto portal = std::make_unique<fakes::FakeGlobalShortcutsPortal>();
        QVERIFY(portal->start());
        Client client;
        QVERIFY2(client.answered(), qPrintable(boundText(client.bound)));
        WAIT_COMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, true}, {2, true}}), 5000);
        const QList<PortalShortcut> kept = portal->binds.value(0);
        QCOMPARE(kept.size(), 2);

        portal.reset();
        WAIT_COMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, false}, {2, false}}), 5000);

        fakes::FakeGlobalShortcutsPortal restarted;
        restarted.kept = kept;
        QVERIFY(restarted.start());
        WAIT_COMPARE(client.bound, (QMap<std::uint32_t, bool>{{1, true}, {2, true}}), 5000);
        QCOMPARE(restarted.registry->appId, QString("app.velquin.Velquin"));
        QCOMPARE(restarted.registry->registered,
                 QStringList{QDBusConnection::sessionBus().baseService()});
        QVERIFY(restarted.binds.isEmpty());
        // Its presses come through.
        restarted.activate("type-clipboard");
        WAIT_COMPARE(client.pressed, QList<HotkeyId>{typeId}, 5000);
    }
};

QTEST_GUILESS_MAIN(PortalShortcutsTest)
#include "PortalShortcutsTest.moc"
