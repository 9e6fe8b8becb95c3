/*
 * Launches AppDelegate against fakes and checks what starts, in which order and which window is
 * chosen. The fakes are members shared by the tests, and init() resets the ones whose leftovers
 * would disturb the next test. A test gets its Settings from settings(), hands the fakes over
 * through services(), calls applicationDidFinishLaunching() and then reads the fakes and the
 * delegate. The answer to the notification request comes from the test itself, through
 * center_.answer(), so the state before and after it can be checked separately.
 */
#include "app/AppDelegate.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "app/TestHost.h"
#include "commands/MenuBarController.h"
#include "commands/Notifier.h"
#include "history/ClipboardHistory.h"
#include "hotkeys/HotkeyManager.h"
#include "permissions/Permissions.h"
#include "platform/RunningApplications.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;
using LaunchWindow = AppDelegate::LaunchWindow;

class AppDelegateTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fakes::FakeSessionAccess session_;
    fakes::FakeUrlOpener opener_;
    fakes::FakeNotificationCenter center_;
    fakes::FakeLoginItems loginItems_;
    fakes::FakeTaskbarPresence presence_;
    fakes::FakeKeyboardLayout layout_;
    fakes::FakeKeyInjector injector_;
    fakes::FakeKeyMonitor monitor_;
    fakes::FakeClock clock_;
    fakes::FakeHotkeyService hotkeyService_;
    fakes::FakePasteboard pasteboard_;

    // Fills the services by position, so the order here has to follow the order in
    // AppDelegate::Services. The lambda copies testHost because it is called after this method has
    // returned. `applications` keeps its default; theLaunchRunsInOrder sets it afterwards.
    AppDelegate::Services services(Permissions& permissions, Notifier& notifier, bool testHost) {
        return {permissions,    center_,    notifier, [testHost] { return testHost; },
                layout_,        injector_,  monitor_, clock_,
                hotkeyService_, pasteboard_};
    }

    std::unique_ptr<Settings> settings(bool showInDock) {
        auto store = std::make_unique<QSettings>(dir_.filePath("s.conf"), QSettings::IniFormat);
        // Every call opens the same s.conf, so it is emptied first; otherwise a showInDock stored
        // by one test would decide the launch of the next.
        store->clear();
        // When false, the key is left out rather than stored as false, so the tray-only tests run
        // on the default of a fresh installation.
        if (showInDock)
            store->setValue("showInDock", true);
        return std::make_unique<Settings>(std::move(store), loginItems_, presence_);
    }

private slots:
    void init() {
        session_ = {};
        center_.clear();
        // A new object also replaces the whenSet callback that theLaunchRunsInOrder leaves behind,
        // which refers to locals of that test.
        presence_ = {};
        hotkeyService_.registered.clear();
        pasteboard_ = {};
    }

    void isTestHostUnderQtTest() {
        // This very process has QtTest loaded.
        QVERIFY(isTestHost());
    }

    // The stored taskbar choice and the --settings argument both ask for something, so the empty
    // results below show that the launch held back and not that there was nothing to do.
    void underATestRunnerNothingStarts() {
        auto store = settings(true);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate delegate(*store, services(permissions, notifier, true),
                             {"velquin", "--settings"});
        delegate.applicationDidFinishLaunching();
        QVERIFY(!delegate.launched());
        QCOMPARE(center_.requests, 0);
        QVERIFY(presence_.policiesSet.isEmpty());
        // The launch stops before it even looks up input access, which theLaunchWindow shows to be
        // part of choosing a window.
        QCOMPARE(session_.inputChecks, 0);
        QCOMPARE(delegate.launchWindowChoice(), LaunchWindow::none);
        QCOMPARE(delegate.menuBar(), nullptr);
        QVERIFY(hotkeyService_.registered.isEmpty());
        // The history exists but does not follow the clipboard.
        QVERIFY(!delegate.history().isPolling());
    }

    void launchAsksForNotificationsAndAppliesTheTaskbarChoice() {
        auto store = settings(true);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate delegate(*store, services(permissions, notifier, false), {"velquin"});
        delegate.applicationDidFinishLaunching();
        QVERIFY(delegate.launched());
        QCOMPARE(center_.requests, 1);
        QVERIFY(!notifier.authorized()); // until the answer arrives
        // The fake keeps the request open until this call. The launch has therefore finished
        // without an answer, and authorized() follows the answer whenever it comes.
        center_.answer(true);
        QVERIFY(notifier.authorized());
        // One entry, not just a last value: the policy must be set a single time, from the
        // showInDock stored above.
        QCOMPARE(presence_.policiesSet, QList({TaskbarPresence::Policy::regular}));
        QCOMPARE(presence_.activations, 1);
        // The commands exist and hold the typing shortcut under Velquin's signature.
        QVERIFY(delegate.menuBar());
        // The signature is four ASCII letters packed into 32 bits, the first in the highest byte:
        // 0x56 is V, 0x4C is L, 0x51 is Q and 0x4E is N.
        QCOMPARE(delegate.hotkeys().signature(), 0x564C514Eu); // "VLQN"
        QCOMPARE(hotkeyService_.registered.size(), 1);
        QCOMPARE(hotkeyService_.registered.first().first, HotkeyManager::typeShortcut);
        QCOMPARE(hotkeyService_.registered.first().second, (HotkeyId{0x564C514Eu, 1}));
        // The history polls the clipboard, keeping ten texts.
        QCOMPARE(delegate.history().limit(), 10);
        // The copy is made after the launch, so it can only reach the history through a later
        // poll; hence the wait.
        pasteboard_.copy(QString("copied"));
        WAIT_COMPARE(delegate.history().items(), QStringList({"copied"}), 5000);
    }

    void theShortcutsAreTakenBeforeVelquinSaysItIsReady() {
        // Asking for notifications is what tells the desktop (and the tests) that Velquin is up:
        // by then a shortcut pressed must work.
        auto store = settings(false);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate delegate(*store, services(permissions, notifier, false), {"velquin"});
        // Starts at -1 so that a launch that never asks for notifications differs from one that
        // asks with 0 shortcuts registered.
        qsizetype shortcutsWhenAsked = -1;
        // The count is taken inside the request. Read after the launch it would be 1 in either
        // order and prove nothing.
        center_.whenAsked = [&] { shortcutsWhenAsked = hotkeyService_.registered.size(); };
        delegate.applicationDidFinishLaunching();
        QCOMPARE(shortcutsWhenAsked, 1);
    }

    void aTrayOnlyLaunchLeavesTheTaskbarAlone() {
        auto store = settings(false);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate delegate(*store, services(permissions, notifier, false), {"velquin"});
        delegate.applicationDidFinishLaunching();
        // A refusal must leave the notifier unauthorized, and it must not bring the taskbar into
        // play either.
        center_.answer(false);
        QVERIFY(!notifier.authorized());
        QVERIFY(presence_.policiesSet.isEmpty());
        QCOMPARE(presence_.activations, 0);
    }

    // Each step of the launch finds the earlier ones done and the later ones not yet begun.
    void theLaunchRunsInOrder() {
        // Reports no running instance and never calls the launch callback, so coexistence has
        // nothing to react to. Only the moment of watchLaunches() matters. whenWatched must be set
        // before the launch, since calling an empty std::function throws.
        struct Applications : RunningApplications {
            std::function<void()> whenWatched;
            int instances(const QString&) override { return 0; }
            void requestQuit(const QString&) override {}
            void watchLaunches(const QString&, std::function<void()>) override { whenWatched(); }
        } applications;
        auto store = settings(true);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate::Services wired = services(permissions, notifier, false);
        wired.applications = &applications;
        AppDelegate delegate(*store, wired, {"velquin", "--settings"});

        QStringList steps;
        // Records a step together with what has been done by then: two counts and two flags
        // written as 0 or 1. "dock 1, history 0" in the dock step, for example, says that the
        // policy is already set and that the history is not polling yet.
        const auto note = [&](const QString& step) {
            steps << QStringLiteral("%1 (shortcuts %2, dock %3, history %4, window %5)")
                         .arg(step)
                         .arg(hotkeyService_.registered.size())
                         .arg(presence_.policiesSet.size())
                         .arg(delegate.history().isPolling())
                         .arg(delegate.launchWindowChoice() != LaunchWindow::none);
        };
        // The callbacks are set once the delegate exists, because note() reads its history and
        // window choice.
        center_.whenAsked = [&] { note("notifications"); };
        presence_.whenSet = [&] { note("dock"); };
        applications.whenWatched = [&] { note("coexistence"); };
        delegate.applicationDidFinishLaunching();
        // Choosing the window has no callback of its own. It reads 0 at the coexistence step and 1
        // here, which places it last.
        note("end");
        QCOMPARE(steps, QStringList({"notifications (shortcuts 1, dock 0, history 0, window 0)",
                                     "dock (shortcuts 1, dock 1, history 0, window 0)",
                                     "coexistence (shortcuts 1, dock 1, history 1, window 0)",
                                     "end (shortcuts 1, dock 1, history 1, window 1)"}));
    }

    void theLaunchWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("inputAccess");
        QTest::addColumn<LaunchWindow>("window");
        QTest::newRow("settings without access")
            << QStringList{"velquin", "--settings"} << false << LaunchWindow::settings;
        QTest::newRow("settings with access")
            << QStringList{"velquin", "--settings"} << true << LaunchWindow::settings;
        // Input access matters only without the argument: lacking it brings up the permissions,
        // having it brings up nothing. With --settings the result is the same either way.
        QTest::newRow("no argument, no access")
            << QStringList{"velquin"} << false << LaunchWindow::settingsPermissions;
        QTest::newRow("no argument, access")
            << QStringList{"velquin"} << true << LaunchWindow::none;
        QTest::newRow("settings not first")
            << QStringList{"velquin", "-x", "--settings"} << true << LaunchWindow::settings;
        // Access is granted here, so a prefix match would give settings, while ignoring the
        // argument gives none.
        QTest::newRow("only an exact match")
            << QStringList{"velquin", "--settings=1"} << true << LaunchWindow::none;
    }
    void theLaunchWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, inputAccess);
        QFETCH(LaunchWindow, window);
        // Has to be set before the launch, which makes the choice. init() runs before each row, so
        // the value does not carry over.
        session_.input = inputAccess;
        auto store = settings(false);
        Notifier notifier(center_);
        Permissions permissions(session_, opener_, {}, {});
        AppDelegate delegate(*store, services(permissions, notifier, false), arguments);
        delegate.applicationDidFinishLaunching();
        QCOMPARE(delegate.launchWindowChoice(), window);
    }
};

QTEST_MAIN(AppDelegateTest)
#include "AppDelegateTest.moc"
