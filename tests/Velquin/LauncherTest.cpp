/*
 * Runs a Launcher against a FakeDesktop and checks what launch() does to the desktop, in which
 * order, and which window it ends with. Each test prepares settings, access or hooks on desktop_
 * first, then takes a launcher from it, launches, and compares the counters and lists that the
 * fakes recorded. Notification permission is answered by the test itself, so the state before and
 * after the answer can be checked apart.
 */
#include "app/Launcher.h"
#include "FakeDesktop.h"
#include "WaitFor.h"
#include "commands/CommandTable.h"
#include "i18n/Localization.h"

#include <QtTest>

using namespace velquin;
using LaunchWindow = Launcher::LaunchWindow;

class LauncherTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::FakeDesktop> desktop_;

private slots:
    // Qt Test calls this once for the whole run, but init() and cleanup() around every test
    // function and every data row, so no recorded call carries over.
    void initTestCase() { installInterfaceLanguage("en"); }
    void init() { desktop_ = std::make_unique<testing::FakeDesktop>(); }
    // The launcher is a local of each test, so it is already destroyed when the desktop it works
    // on goes away here.
    void cleanup() { desktop_.reset(); }

    void buildingStartsNothing() {
        // The argument would open the settings on launch, so the missing window below shows that
        // construction does not act on it.
        auto launcher = desktop_->launcher({"velquin", "--settings"});
        QVERIFY(!launcher->launched());
        QCOMPARE(desktop_->notifications.requests, 0);
        QVERIFY(desktop_->presence.presencesSet.isEmpty());
        QVERIFY(desktop_->hotkeys.registered.isEmpty());
        QVERIFY(!launcher->history().isFollowing());
        QVERIFY(!launcher->trayIcon().icon());
        QVERIFY(!launcher->settingsWindows().window());
        QVERIFY(!launcher->coexistence().started());
    }

    void launchAsksForNotificationsAndAppliesTheTaskbarChoice() {
        desktop_->settings->setShowInTaskbar(true);
        // Empties the record after the setter has run, so the one presence and one activation
        // expected below come from the launch alone.
        desktop_->presence = {};
        auto launcher = desktop_->launcher();
        launcher->launch();
        QVERIFY(launcher->launched());
        QCOMPARE(desktop_->notifications.requests, 1);
        QVERIFY(!launcher->notifier().authorized()); // until the answer arrives
        desktop_->notifications.answer(true);
        QVERIFY(launcher->notifier().authorized());
        QCOMPARE(desktop_->presence.presencesSet, QList({TaskbarPresence::Presence::shown}));
        QCOMPARE(desktop_->presence.activations, 1);
        // Both shortcuts.
        QCOMPARE(desktop_->hotkeys.registered.size(), 2);
        // The order of registration counts: the typing shortcut comes first and takes id 1, the
        // capture shortcut comes last.
        QCOMPARE(desktop_->hotkeys.registered.first().first,
                 commandTable::of(Command::typeClipboard).keys);
        QCOMPARE(desktop_->hotkeys.registered.first().second, (HotkeyId{1}));
        QCOMPARE(desktop_->hotkeys.registered.last().first,
                 commandTable::of(Command::captureText).keys);
        // The history follows the clipboard, keeping ten texts.
        QCOMPARE(launcher->history().limit(), 10);
        // Copied only after the launch, because the history follows nothing before it; the
        // comparison waits, as the text need not have arrived when copy() returns.
        desktop_->clipboard.copy(QString("copied"));
        WAIT_COMPARE(launcher->history().items(), QStringList({"copied"}), 5000);
        QVERIFY(launcher->coexistence().started());
    }

    // Settings that cannot reach their file are said once by notification, however many
    // changes follow.
    void settingsThatCannotBeSavedAreSaidOnce() {
        // A plain file takes the name of the directory that velquin/velquin.conf needs, so the
        // settings file cannot be created whatever the user's permissions are.
        QFile inTheWay(desktop_->dir.filePath("velquin"));
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
        inTheWay.close();
        desktop_->settings = std::make_unique<Settings>(
            std::make_unique<QSettings>(desktop_->dir.filePath("velquin/velquin.conf"),
                                        QSettings::IniFormat),
            desktop_->autostart, desktop_->presence);
        auto launcher = desktop_->launcher();
        launcher->launch();
        // Permission is granted before the changes, so the single notification counted below is
        // not the result of a refusal.
        desktop_->notifications.answer(true);
        desktop_->settings->setTypingSpeed(TypingSpeed::slow);
        desktop_->settings->setOcrLanguageCorrection(false);
        QCOMPARE(desktop_->notifications.delivered.size(), 1);
        QCOMPARE(desktop_->notifications.delivered.first().first, text("settings.notSaved.title"));
        // The body has to name the path, so that the user can find what is in the way.
        QVERIFY(desktop_->notifications.delivered.first().second.contains(
            desktop_->dir.filePath("velquin")));
    }

    void theShortcutsAreTakenBeforeVelquinSaysItIsReady() {
        // Asking for notifications is what tells the desktop (and the tests) that Velquin is up:
        // by then a shortcut pressed must work.
        auto launcher = desktop_->launcher();
        // A size is never -1, so a hook that was never called fails the comparison with a value
        // that tells it apart from "no shortcuts yet".
        qsizetype shortcutsWhenAsked = -1;
        desktop_->notifications.whenAsked = [&] {
            shortcutsWhenAsked = desktop_->hotkeys.registered.size();
        };
        launcher->launch();
        QCOMPARE(shortcutsWhenAsked, 2);
    }

    // The taskbar setting stays at its default here, and the refused permission must leave the
    // notifier unauthorized.
    void aTrayOnlyLaunchLeavesTheTaskbarAlone() {
        auto launcher = desktop_->launcher();
        launcher->launch();
        desktop_->notifications.answer(false);
        QVERIFY(!launcher->notifier().authorized());
        QVERIFY(desktop_->presence.presencesSet.isEmpty());
        QCOMPARE(desktop_->presence.activations, 0);
    }

    // Each step of the launch finds the earlier ones done and the later ones not yet begun.
    void theLaunchRunsInOrder() {
        desktop_->settings->setShowInTaskbar(true);
        desktop_->presence = {};
        // With --settings the launch opens a window, which makes the window count change from 0 to
        // 1 as the last step.
        auto launcher = desktop_->launcher({"velquin", "--settings"});
        QStringList steps;
        // Records the state at the moment a hook fires. It reads the launcher by reference, so the
        // hooks are set after the launcher exists and before launch(). The two booleans print as 0
        // or 1.
        const auto note = [&](const QString& step) {
            steps << QStringLiteral("%1 (shortcuts %2, dock %3, history %4, window %5)")
                         .arg(step)
                         .arg(desktop_->hotkeys.registered.size())
                         .arg(desktop_->presence.presencesSet.size())
                         .arg(launcher->history().isFollowing())
                         .arg(launcher->settingsWindows().window() != nullptr);
        };
        desktop_->notifications.whenAsked = [&] { note("notifications"); };
        desktop_->presence.whenSet = [&] { note("dock"); };
        desktop_->applications.whenWatched = [&] { note("coexistence"); };
        launcher->launch();
        note("end");
        // The dock step already counts its own presence, since the hook fires after the fake has
        // recorded it. The history starts between the dock and coexistence steps, and the window
        // appears only after coexistence.
        QCOMPARE(steps, QStringList({"notifications (shortcuts 2, dock 0, history 0, window 0)",
                                     "dock (shortcuts 2, dock 1, history 0, window 0)",
                                     "coexistence (shortcuts 2, dock 1, history 1, window 0)",
                                     "end (shortcuts 2, dock 1, history 1, window 1)"}));
    }

    void theLaunchWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("inputAccess");
        QTest::addColumn<LaunchWindow>("window");
        QTest::newRow("settings without access")
            << QStringList{"velquin", "--settings"} << false << LaunchWindow::settings;
        QTest::newRow("settings with access")
            << QStringList{"velquin", "--settings"} << true << LaunchWindow::settings;
        // Without the argument, input access decides: missing access leads to the permissions tab,
        // granted access to no window at all.
        QTest::newRow("no argument, no access")
            << QStringList{"velquin"} << false << LaunchWindow::settingsPermissions;
        QTest::newRow("no argument, access")
            << QStringList{"velquin"} << true << LaunchWindow::none;
        QTest::newRow("settings not first")
            << QStringList{"velquin", "-x", "--settings"} << true << LaunchWindow::settings;
        QTest::newRow("only an exact match")
            << QStringList{"velquin", "--settings=1"} << true << LaunchWindow::none;
    }
    void theLaunchWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, inputAccess);
        QFETCH(LaunchWindow, window);
        // Set before launch(), where the window is chosen.
        desktop_->session.input = inputAccess;
        auto launcher = desktop_->launcher(arguments);
        launcher->launch();
        QCOMPARE(launcher->launchWindowChoice(), window);
        // A window must exist exactly when the choice is not none; the tab is checked only for the
        // permissions case.
        QCOMPARE(launcher->settingsWindows().window() != nullptr, window != LaunchWindow::none);
        if (window == LaunchWindow::settingsPermissions)
            QCOMPARE(launcher->settingsWindows().state().tab(), SettingsTab::permissions);
    }

    void reopeningOpensTheSettingsOnlyWithoutAVisibleWindow() {
        auto launcher = desktop_->launcher();
        launcher->launch();
        // The argument tells whether a window is already visible. The check after it also proves
        // that the plain launch opened none, so the window found at the end comes from
        // reopen(false).
        launcher->reopen(true);
        QVERIFY(!launcher->settingsWindows().window());
        launcher->reopen(false);
        QVERIFY(launcher->settingsWindows().window());
    }
};

QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
