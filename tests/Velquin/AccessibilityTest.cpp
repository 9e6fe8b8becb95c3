// Velquin's windows as a screen reader finds them on the desktop's accessibility bus.

#include "AccessibilityBus.h"
#include "AccessibleTree.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "about/AboutWindow.h"
#include "about/VersionText.h"
#include "commands/Shortcuts.h"
#include "design/GlassSearchField.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "platform/UrlOpener.h"
#include "preferences/Settings.h"
#include "settings/LayoutChooser.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowState.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;
using testing::AccessibleNode;
using testing::AccessibleTree;

// Shows the about window and the settings window on top of fake services, then reads them back as
// a tree of nodes over the accessibility bus. Each test waits for a known name to appear, checks
// the roles and states of the nodes around it, presses some of them through the bus and waits for
// the effect in a fake, in the settings or in the window state. A tree is a list read at one
// moment, so a test reads again once a press has changed what is on screen. The bus set up in
// initTestCase and the fake focused window are shared; everything else is built afresh in each
// test.
class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::AccessibilityBus> bus_;
    // Handed to both settings windows. As a member it outlives them, since each window is local to
    // its test.
    fakes::FakeFocusedWindow focusedWindow_;

    /// The tree once `name` is in it.
    std::optional<QList<AccessibleNode>> treeWith(const QString& name) {
        // Kept outside the lambda so that the last reading survives the wait. If the time runs
        // out, that reading is still returned, so a result that holds a value doesn't prove `name`
        // was found; callers look their nodes up again and print the summary if one is missing.
        // The result is empty only when the last read failed.
        std::optional<QList<AccessibleNode>> nodes;
        (void)QTest::qWaitFor(
            [&] {
                // Every attempt replaces the whole reading. The wait runs this process's events
                // between attempts, which lets the window go on building and updating itself.
                nodes = AccessibleTree::read(0);
                return nodes && AccessibleTree::find(*nodes, name);
            },
            20000);
        return nodes;
    }

private slots:
    // QtTest runs this once before the tests and skips them all if it fails, so no test starts
    // without a ready bus.
    void initTestCase() {
        // Fixed before any window exists, because some names are sought as English literals, such
        // as "English (United States)".
        installInterfaceLanguage("en");
        bus_ = std::make_unique<testing::AccessibilityBus>();
        QVERIFY(bus_->ready());
    }

    void theAboutWindowReadsOut() {
        // Declared before the window that is given it, so it is destroyed after the window.
        fakes::FakeUrlOpener browser;
        AboutWindow about(browser);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(about.window()));
        const auto nodes = treeWith(text("about.tagline"));
        QVERIFY(nodes);
        QVERIFY2(AccessibleTree::find(*nodes, "Velquin", "label"),
                 qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY2(AccessibleTree::find(*nodes, text("about.tagline"), "label"),
                 qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY2(AccessibleTree::find(*nodes, versionText()),
                 qPrintable(AccessibleTree::summary(*nodes)));
        // No role is asked for here; what matters is that the node can take the focus and be
        // pressed.
        const auto link = AccessibleTree::find(*nodes, "Norvale");
        QVERIFY2(link, qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY(link->has(AccessibleNode::focusable));
        // Followed through the bus.
        QVERIFY(AccessibleTree::press(*link));
        // The press takes effect through the event loop, so the count is waited for and not
        // compared at once.
        WAIT_COMPARE(browser.opened.size(), 1, 10000);
        about.window()->close();
    }

    void theSettingsWindowReadsOutAndAnswers() {
        // Declared before the settings, so the folder is removed only after they have let go of
        // their file. The file starts out absent, which makes the states checked below the
        // defaults.
        QTemporaryDir dir;
        fakes::FakeAutostart autostart;
        fakes::FakeTaskbarPresence presence;
        fakes::FakeSessionAccess session;
        // Screen access is withheld for the last step, which needs the button that leads to the
        // screen's help.
        session.screen = false;
        fakes::FakeUrlOpener opener;
        fakes::FakeNotificationCenter center;
        Settings settings(std::make_unique<QSettings>(dir.filePath("s.conf"), QSettings::IniFormat),
                          autostart, presence);
        // Differs from the typing help's address, so the final comparison can tell which of the
        // two pages was opened.
        const QUrl screenHelp("file:///help/screen.html");
        Permissions permissions(session, opener, QUrl("file:///help/typing.html"), screenHelp);
        Notifier notifier(center);
        UpdateChecker checker(QUrl(), "0.1.0", settings.store());
        Updates updates(checker, notifier, opener);
        fakes::FakeHotkeyService hotkeys;
        Shortcuts shortcuts(hotkeys, notifier);
        SettingsWindowState state;
        // Set before the window is made, so that it opens on this tab. The same object is read
        // later to see that a press on another tab arrived.
        state.setTab(SettingsTab::capture);
        // Declared last and so destroyed first, while the services it was given are still alive.
        std::unique_ptr<SettingsView> window(
            SettingsView::make({settings,
                                updates,
                                permissions,
                                notifier,
                                opener,
                                shortcuts,
                                focusedWindow_,
                                [] {
                                    // Must contain "en-US", whose row is looked up and pressed
                                    // below.
                                    return QStringList{"fr-FR", "en-US", "de-DE"};
                                },
                                {}},
                               state));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const auto nodes = treeWith(text("settings.capture.correction"));
        QVERIFY(nodes);
        // The tabs: page tabs, the chosen one selected.
        const auto capture = AccessibleTree::find(*nodes, text("settings.tab.capture"), "page tab");
        const auto typing = AccessibleTree::find(*nodes, text("settings.tab.typing"), "page tab");
        QVERIFY2(capture && typing, qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY(capture->has(AccessibleNode::selected));
        QVERIFY(!typing->has(AccessibleNode::selected));
        QVERIFY(typing->has(AccessibleNode::focusable));
        // The switch: a two-state toggle, checked, named by its row.
        const auto correction =
            AccessibleTree::find(*nodes, text("settings.capture.correction"), "check box");
        QVERIFY2(correction, qPrintable(AccessibleTree::summary(*nodes)));
        // Confirms the starting state, so that the setting found off after the press can only have
        // changed through it.
        QVERIFY(correction->has(AccessibleNode::checked));
        // The languages: check boxes.
        const auto english = AccessibleTree::find(*nodes, "English (United States)", "check box");
        QVERIFY2(english, qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY(english->has(AccessibleNode::checked));
        QVERIFY(AccessibleTree::find(*nodes, text("settings.capture.search"), "text"));
        QVERIFY(AccessibleTree::find(*nodes, text("menu.status.ready"), "label") ||
                AccessibleTree::find(*nodes, text("menu.header.ready")));

        // Flipped through the bus.
        QVERIFY(AccessibleTree::press(*correction));
        WAIT_VERIFY(!settings.ocrLanguageCorrection(), 10000);
        // A language's check-box row, through the bus.
        QVERIFY(AccessibleTree::press(*english));
        WAIT_VERIFY2(!settings.ocrLanguages().contains("en-US"),
                     qPrintable(settings.ocrLanguages().join(", ")), 10000);
        // Another tab, through the bus too.
        QVERIFY(AccessibleTree::press(*typing));
        WAIT_COMPARE(state.tab(), SettingsTab::typing, 10000);

        // A segmented choice: radio buttons, one checked; choosing one stores it and moves the
        // check.
        const auto speeds = treeWith(text("speed.fast"));
        QVERIFY(speeds);
        // Both are looked up in a new reading, as the earlier one was taken with the capture tab
        // open.
        const auto fast = AccessibleTree::find(*speeds, text("speed.fast"), "radio button");
        const auto normal = AccessibleTree::find(*speeds, text("speed.normal"), "radio button");
        QVERIFY2(fast && normal, qPrintable(AccessibleTree::summary(*speeds)));
        QVERIFY(normal->has(AccessibleNode::checked));
        QVERIFY(!fast->has(AccessibleNode::checked));
        QVERIFY(AccessibleTree::press(*fast));
        WAIT_COMPARE(settings.typingSpeed(), TypingSpeed::fast, 10000);
        // Read once, without waiting for a name: by the time the setting is stored, the check must
        // have moved too.
        const auto after = AccessibleTree::read(0);
        QVERIFY(after);
        QVERIFY(AccessibleTree::find(*after, text("speed.fast"), "radio button")
                    ->has(AccessibleNode::checked));
        // Checked as well as the fast one, since a choice that gained a second check would pass
        // the first test alone.
        QVERIFY(!AccessibleTree::find(*after, text("speed.normal"), "radio button")
                     ->has(AccessibleNode::checked));

        // A button: the screen's "How to Enable" opens its help.
        const auto permissionsTab =
            AccessibleTree::find(*after, text("settings.tab.permissions"), "page tab");
        QVERIFY(permissionsTab);
        QVERIFY(AccessibleTree::press(*permissionsTab));
        const auto rows = treeWith(text("permissions.allow"));
        QVERIFY(rows);
        const auto enable = AccessibleTree::find(*rows, text("permissions.allow"), "push button");
        QVERIFY2(enable, qPrintable(AccessibleTree::summary(*rows)));
        QVERIFY(AccessibleTree::press(*enable));
        // The whole list is compared, so the test also fails if an earlier press had opened a
        // page.
        WAIT_COMPARE(opener.opened, QList<QUrl>{screenHelp}, 10000);
    }

    // The layout of the receiving windows: its box a button that opens the chooser, the chooser
    // a list of named layouts, each chosen through the bus.
    void theReceivingWindowsLayoutReadsOutAndAnswers() {
        QTemporaryDir dir;
        fakes::FakeAutostart autostart;
        fakes::FakeTaskbarPresence presence;
        fakes::FakeSessionAccess session;
        fakes::FakeUrlOpener opener;
        fakes::FakeNotificationCenter center;
        Settings settings(std::make_unique<QSettings>(dir.filePath("s.conf"), QSettings::IniFormat),
                          autostart, presence);
        // Stored before the window is made, so that its typing page has a rule to show and remove.
        settings.setTypingLayoutRules({{"Xephyr", {"de", {}}}});
        Permissions permissions(session, opener, QUrl(), QUrl());
        Notifier notifier(center);
        UpdateChecker checker(QUrl(), "0.1.0", settings.store());
        Updates updates(checker, notifier, opener);
        fakes::FakeHotkeyService hotkeys;
        Shortcuts shortcuts(hotkeys, notifier);
        SettingsWindowState state;
        state.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(
            SettingsView::make({settings,
                                updates,
                                permissions,
                                notifier,
                                opener,
                                shortcuts,
                                focusedWindow_,
                                [] { return QStringList{"en-US"}; },
                                {}},
                               state));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const auto nodes = treeWith(text("settings.typing.layout.all"));
        QVERIFY(nodes);
        const auto all =
            AccessibleTree::find(*nodes, text("settings.typing.layout.all"), "push button");
        // The window's name is part of the button's name, so a screen reader can tell which rule
        // the button removes.
        const auto remove = AccessibleTree::find(
            *nodes, text("settings.typing.rules.removeOf").arg("Xephyr"), "push button");
        const auto add =
            AccessibleTree::find(*nodes, text("settings.typing.rules.add"), "push button");
        QVERIFY2(all && remove && add, qPrintable(AccessibleTree::summary(*nodes)));
        QVERIFY(all->has(AccessibleNode::focusable));
        QVERIFY(AccessibleTree::press(*remove));
        // One rule was stored, so removing it must leave the list empty.
        WAIT_VERIFY(settings.typingLayoutRules().isEmpty(), 10000);

        QVERIFY(AccessibleTree::press(*all));
        // Searched first: a tree of every layout takes long to walk over the bus.
        LayoutChooser* open = nullptr;
        // The chooser appears only some time after the press, so the lookup is repeated until it
        // is found and visible. The assignment inside the condition keeps the pointer for the next
        // step, and `&&` keeps a null one from being used.
        WAIT_VERIFY((open = window->findChild<LayoutChooser*>()) && open->isVisible(), 10000);
        // Typed straight into the field in this process, not through the bus; the list items and
        // buttons are still pressed there.
        QTest::keyClicks(open->search()->field(), "French");
        const auto chooser = treeWith("French (fr)");
        QVERIFY(chooser);
        const auto french = AccessibleTree::find(*chooser, "French (fr)", "list item");
        const auto choose =
            AccessibleTree::find(*chooser, text("settings.typing.layout.choose"), "push button");
        QVERIFY2(french && choose, qPrintable(AccessibleTree::summary(*chooser)));
        QVERIFY(AccessibleTree::find(*chooser, text("settings.typing.layout.search"), "text"));
        QVERIFY(AccessibleTree::press(*french));
        // The lambda is called on the spot and runs again at each attempt, so every try reads a
        // new tree; `chooser` would go on showing the state before the press. A failed read or a
        // missing item counts as not selected yet. The wait comes before the choose button is
        // pressed, so that the button acts on French.
        WAIT_VERIFY2(
            [&] {
                const auto now = AccessibleTree::read(0);
                const auto item =
                    now ? AccessibleTree::find(*now, "French (fr)", "list item") : std::nullopt;
                return item && item->has(AccessibleNode::selected);
            }(),
            "the list item was not selected through the bus", 10000);
        QVERIFY(AccessibleTree::press(*choose));
        // The row "French (fr)" must end up stored as the layout "fr" with an empty second part.
        // The expected value is wrapped in an optional to match what the setting returns.
        WAIT_COMPARE(settings.typingLayout(), std::optional(XkbLayoutName{"fr", {}}), 10000);
    }
};

// Supplies the application object that the windows need and runs the slots in the order they are
// declared.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
