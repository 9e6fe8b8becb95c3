// The settings window and its tabs, driven as a person would, over in-memory ports.

#include "AlertAnswer.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "commands/CommandTable.h"
#include "commands/Shortcuts.h"
#include "design/ChoiceBox.h"
#include "design/DesignLabel.h"
#include "design/GlassSearchField.h"
#include "design/GlassSegmented.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/HintText.h"
#include "design/KeyCap.h"
#include "design/LanguageCheckRow.h"
#include "design/PreferenceToggle.h"
#include "design/ShortcutRow.h"
#include "design/StatusPill.h"
#include "design/ValueBadge.h"
#include "i18n/LayoutNames.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "preferences/Settings.h"
#include "settings/CaptureLanguages.h"
#include "settings/CaptureSettingsView.h"
#include "settings/GeneralSettingsView.h"
#include "settings/LayoutChooser.h"
#include "settings/PermissionRow.h"
#include "settings/PermissionsView.h"
#include "settings/ReceivingLayoutGroup.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowState.h"
#include "settings/SidebarRow.h"
#include "settings/TypingSettingsView.h"
#include "settings/UpdatesSettingsView.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

// Opens the real settings window and checks what it shows, stores and asks of the system after
// clicks, keystrokes and changes in the session. Qt Test calls init() before each test and each
// data row; it builds settings, permissions, notifier, update checker and shortcuts anew over the
// fakes. A test then adjusts the fakes, picks the tab in state_, opens the window and reads the
// tab's view through viewOf(). The fakes, state_ and the settings file's path are shared, so a
// test puts back what init() does not reset. These enums are declared as metatypes because data
// tables carry them as columns.
Q_DECLARE_METATYPE(velquin::HotkeyService::Binding)
Q_DECLARE_METATYPE(velquin::SessionAccess::TypingRoute)
Q_DECLARE_METATYPE(velquin::SessionAccess::Consent)

class SettingsWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The fakes are plain members, and the objects built on them come later in the class. Members
    // are destroyed in reverse order, so nothing is left holding a reference to a fake that has
    // gone.
    fakes::FakeAutostart autostart_;
    fakes::FakeTaskbarPresence presence_;
    fakes::FakeSessionAccess session_;
    fakes::FakeUrlOpener opener_;
    fakes::FakeNotificationCenter center_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Permissions> permissions_;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<UpdateChecker> checker_;
    std::unique_ptr<Updates> updates_;
    fakes::FakeHotkeyService hotkeys_;
    std::unique_ptr<Shortcuts> shortcuts_;
    // Belongs to the test, not to the window. A test can set the tab before opening and still read
    // it after the window is deleted.
    SettingsWindowState state_;
    // Handed to the window through a function, so the list is read when the window asks for it.
    // The capture tab's row count is compared with this list's size.
    QStringList available_{"fr-FR", "en-US", "de-DE", "es-ES", "pt-PT"};
    fakes::FakeFocusedWindow focusedWindow_;

    // The caller owns the window and must delete it or put it in a unique_ptr before the test
    // ends, since the window works on references to the members here.
    SettingsView* open() {
        SettingsView* window = SettingsView::make({*settings_,
                                                   *updates_,
                                                   *permissions_,
                                                   *notifier_,
                                                   opener_,
                                                   *shortcuts_,
                                                   focusedWindow_,
                                                   [this] { return available_; },
                                                   {}},
                                                  state_);
        // Waits until the window is exposed, so that clicks and layouts meet a window that is
        // really up. Both branches return the same pointer: a timeout does not fail here, it
        // leaves the verdict to the checks that follow.
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : window;
    }
    // Gives null when the tab being shown is of another type, so a test can use it to check which
    // tab is open. The pointer belongs to the window and is of no use once the window is deleted.
    template <typename View> View* viewOf(SettingsView* window) {
        return qobject_cast<View*>(window->content());
    }

private slots:
    // Runs once, before the first init(). Many tests compare with text() or type English words
    // into a search, so they rely on English being installed; a test that switches the language
    // has to switch back.
    void initTestCase() { installInterfaceLanguage("en"); }

    // While changes do not reach the file, the window says so and why, whichever tab is shown.
    void aSettingThatCannotBeSavedIsSaidInTheWindow() {
        // A plain file stands where the settings would need a folder, so the path of the
        // configuration file leads through a file and cannot be created. Unlike a folder without
        // write permission, this also fails for a privileged user.
        const QString inTheWay = dir_.filePath("not-a-folder");
        QFile file(inTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Everything over the settings made again, over the new store.
        shortcuts_.reset();
        // The order matters: updates_ refers to checker_, and checker_ was given the store of
        // settings_. Those that refer to others go first, before the settings are replaced below.
        updates_.reset();
        checker_.reset();
        settings_ = std::make_unique<Settings>(
            std::make_unique<QSettings>(inTheWay + "/velquin.conf", QSettings::IniFormat),
            autostart_, presence_);
        permissions_ = std::make_unique<Permissions>(session_, opener_, QUrl("file:///help#typing"),
                                                     QUrl("file:///help#screen"));
        notifier_ = std::make_unique<Notifier>(center_);
        // An empty address makes a checker without a feed.
        checker_ = std::make_unique<UpdateChecker>(QUrl(), "0.1.0", settings_->store());
        updates_ = std::make_unique<Updates>(*checker_, *notifier_, opener_);
        shortcuts_ = std::make_unique<Shortcuts>(hotkeys_, *notifier_);
        std::unique_ptr<SettingsView> window(open());
        // Opening alone raises no warning, even over a store that cannot be written. It takes a
        // change that fails to be saved.
        QVERIFY(!window->saveWarning()->isVisible());
        settings_->setTypingSpeed(TypingSpeed::slow);
        // No waiting here: the warning has to be up by the time the setter returns.
        QVERIFY(window->saveWarning()->isVisible());
        QVERIFY(window->saveWarning()->text().contains(text("settings.notSaved.title")));
        // The configuration file's path begins with the blocking file's path, so finding this part
        // proves that the user is told which place could not be written.
        QVERIFY(window->saveWarning()->text().contains(inTheWay));
        window->selectTab(SettingsTab::capture);
        QVERIFY(window->saveWarning()->isVisible());
        // With the obstacle gone, the folder can be created and the next save succeeds. The speed
        // goes from slow to fast because a real change is needed to set off another write, and
        // that write takes the warning down.
        QFile::remove(inTheWay);
        settings_->setTypingSpeed(TypingSpeed::fast);
        QVERIFY(!window->saveWarning()->isVisible());
    }

    // Qt Test calls this before every test function and again before every row of a data table, so
    // rows do not inherit each other's settings. It also runs before the test written above it;
    // the order in the class does not matter for that.
    void init() {
        auto store = std::make_unique<QSettings>(dir_.filePath("s.conf"), QSettings::IniFormat);
        // The tests share one file in dir_, so keys stored by an earlier test would otherwise be
        // read as this one's settings.
        store->clear();
        autostart_ = {};
        session_ = {};
        center_.clear();
        settings_ = std::make_unique<Settings>(std::move(store), autostart_, presence_);
        permissions_ = std::make_unique<Permissions>(session_, opener_, QUrl("file:///help#typing"),
                                                     QUrl("file:///help#screen"));
        notifier_ = std::make_unique<Notifier>(center_);
        checker_ = std::make_unique<UpdateChecker>(QUrl(), "0.1.0", settings_->store());
        updates_ = std::make_unique<Updates>(*checker_, *notifier_, opener_);
        // Only the refusals are cleared. A test that changes the kind of binding or the writing of
        // bindings has to restore them itself.
        hotkeys_.refused.clear();
        shortcuts_.reset(); // before its successor takes the desktop's answers
        shortcuts_ = std::make_unique<Shortcuts>(hotkeys_, *notifier_);
        // state_ lives as long as the test object, so without this a window would open on the tab
        // the previous test left behind.
        state_.setTab(SettingsTab::general);
        // No window has the focus, but the session is able to tell. These are two different cases:
        // the first ends a countdown with a message, the second takes the offer of rules away.
        focusedWindow_.set({});
        focusedWindow_.tells = true;
    }

    void theTabs() {
        // The whole list is compared, so adding, dropping or reordering a tab fails here until the
        // expected list is changed too.
        QCOMPARE(
            QList<SettingsTab>(settingsTab::all.cbegin(), settingsTab::all.cend()),
            (QList<SettingsTab>{SettingsTab::general, SettingsTab::typing, SettingsTab::capture,
                                SettingsTab::permissions, SettingsTab::updates}));
        // Each key has to lead back to its own tab. Two tabs with the same key, or a tab known in
        // one direction only, would break the round trip.
        for (const SettingsTab tab : settingsTab::all)
            QCOMPARE(settingsTab::fromKey(settingsTab::key(tab)), tab);
        // An unknown key yields no tab rather than a default one, which leaves the choice of a
        // fallback to the caller.
        QCOMPARE(settingsTab::fromKey("advanced"), std::nullopt);
        QCOMPARE(settingsTab::key(SettingsTab::permissions), QString("permissions"));
        QCOMPARE(settingsTab::title(SettingsTab::typing), text("settings.tab.typing"));
    }

    // Separates what lasts from what does not: the chosen tab is kept in state_ and survives the
    // deletion of the window, while the search text lives in the view and goes with it.
    void theStateOutlivesTheWindow() {
        SettingsView* window = open();
        QCOMPARE(window->windowTitle(), text("settings.title"));
        QCOMPARE(window->size(), SettingsView::contentSize);
        // A click on the sidebar, not a call, so the way from the row to state_ is tested as well.
        // The content has changed by the next line, without any waiting.
        QTest::mouseClick(window->row(SettingsTab::capture), Qt::LeftButton);
        QCOMPARE(state_.tab(), SettingsTab::capture);
        QVERIFY(window->row(SettingsTab::capture)->isSelected());
        QVERIFY(!window->row(SettingsTab::general)->isSelected());
        // Text left behind on purpose; the second window must not show it.
        viewOf<CaptureSettingsView>(window)->search()->field()->setText("Fren");
        delete window;
        // A new window: the tab chosen before, a fresh search.
        window = open();
        QVERIFY(viewOf<CaptureSettingsView>(window));
        QCOMPARE(viewOf<CaptureSettingsView>(window)->search()->text(), QString());
        QVERIFY(window->row(SettingsTab::capture)->isSelected());
        // Selecting the selected tab changes nothing.
        QSignalSpy changes(&state_, &SettingsWindowState::tabChanged);
        // Goes through the window's own entry point with the tab that is already open. The spy
        // would catch a tabChanged sent for no change, which would make listeners work for
        // nothing.
        window->selectTab(SettingsTab::capture);
        QCOMPARE(changes.size(), 0);
        delete window;
    }

    // flagWrites() counts the flags the window has written since it opened. The numbers below are
    // running totals, so a step added in the middle shifts those after it.
    void theRefreshWritesOnlyWhatChanged() {
        SettingsView* window = open();
        QCOMPARE(window->pill()->text(), text("menu.status.ready"));
        QVERIFY(!window->row(SettingsTab::permissions)->badge());
        window->refreshPermissions();
        window->refreshPermissions();
        // Two refreshes, nothing changed, so nothing written. The once-a-second refresh stays
        // harmless only as long as this holds.
        QCOMPARE(window->flagWrites(), 0);
        session_.input = false;
        window->refreshPermissions();
        QCOMPARE(window->flagWrites(), 1);
        // The pill has a short text to show and another for screen readers, from separate keys;
        // both must follow the change.
        QCOMPARE(window->pill()->text(), text("menu.status.needsAccess"));
        QCOMPARE(window->pill()->accessibleName(), text("menu.header.needsAccess"));
        QVERIFY(window->row(SettingsTab::permissions)->badge());
        // Input back: ready again, the dot stays while the screen is missing.
        session_.input = true;
        session_.screen = false;
        window->refreshPermissions();
        // Two flags changed in one refresh, input back and screen gone, so the total goes from 1
        // to 1 + 2 = 3.
        QCOMPARE(window->flagWrites(), 3);
        QCOMPARE(window->pill()->text(), text("menu.status.ready"));
        // The pill follows input alone, while the badge stands for either access. That is why the
        // window can be ready and still carry a badge.
        QVERIFY(window->row(SettingsTab::permissions)->badge());
        // On its own, once a second.
        session_.screen = true;
        // No refresh is called here; the window has to notice by itself. Five seconds leave room
        // for several of its refreshes on a slow machine.
        WAIT_VERIFY(!window->row(SettingsTab::permissions)->badge(), 5000);
        delete window;
    }

    void theRelaunchOfferFollowsTheLanguage() {
        SettingsView* window = open();
        auto* general = viewOf<GeneralSettingsView>(window);
        QVERIFY(general);
        QVERIFY(!general->needsRelaunch());
        // isVisibleTo() asks whether the button would show if the window did, so the answer does
        // not depend on whether the display has really shown the window.
        QVERIFY(!general->relaunchButton()->isVisibleTo(window));
        // Picks a language as the menu would, by triggering the action with that label. It returns
        // false when there is no such entry, so a renamed label fails at the choice and not in a
        // puzzling check later on.
        const auto choose = [&](const QString& label) {
            for (QAction* action : general->languageBox()->menu()->actions()) {
                if (action->text() == label) {
                    action->trigger();
                    return true;
                }
            }
            return false;
        };
        QVERIFY(choose(GeneralSettingsView::label(AppLanguage::de)));
        QCOMPARE(settings_->appLanguage(), AppLanguage::de);
        // The setting is stored at once, but the button may come a little later, hence the wait
        // here and not on the line above.
        WAIT_VERIFY(general->relaunchButton()->isVisibleTo(window), 5000);
        QCOMPARE(general->languageBox()->text(), appLanguage::displayName(AppLanguage::de));
        // Back to the choice an empty store starts with. Nothing is left to relaunch for, so the
        // offer has to disappear again without a restart.
        QVERIFY(choose(GeneralSettingsView::label(AppLanguage::system)));
        WAIT_VERIFY(!general->relaunchButton()->isVisibleTo(window), 5000);
        delete window;
    }

    void aTakenShortcutIsShownOnItsRow() {
        // The refusal is set before take(), because taking a command is what asks for its keys.
        // The keys come from the command table, so the test still fits if the shortcut is changed.
        hotkeys_.refused << commandTable::of(Command::captureText).keys;
        shortcuts_->take(Shortcuts::Command::typeClipboard, [] {});
        shortcuts_->take(Shortcuts::Command::captureText, [] {});
        SettingsView* window = open();
        auto* general = viewOf<GeneralSettingsView>(window);
        // An empty note means that the shortcut works. Checking the free one too shows that the
        // refusal is pinned to its own row.
        QCOMPARE(general->typeShortcut()->note(), QString());
        QCOMPARE(general->captureShortcut()->note(), text("settings.shortcuts.taken"));
        // Freed while the window is open.
        hotkeys_.refused.clear();
        // Asks again for the keys refused before. The row is read right after, in the same window,
        // so it has to follow the shortcuts and not only read them when it is built.
        shortcuts_->retry();
        QCOMPARE(general->captureShortcut()->note(), QString());
        delete window;
    }

    // The shortcuts' rows and hint say who holds them, and where the user changes them.
    void theShortcutsSayHowTheyAreBound_data() {
        // The last three columns hold text keys, not texts. An empty note stands for no note at
        // all, which is how a working shortcut looks.
        QTest::addColumn<HotkeyService::Binding>("binding");
        QTest::addColumn<bool>("captureKeysGiven");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("captureNote");
        QTest::newRow("Velquin (X11)") << HotkeyService::Binding::application << true
                                       << "settings.shortcuts.hint" << QString() << QString();
        QTest::newRow("the desktop (KDE Plasma, GNOME)")
            << HotkeyService::Binding::desktop << true << "settings.shortcuts.hint.desktop"
            << QString() << QString();
        QTest::newRow("the desktop, which gave one no keys")
            << HotkeyService::Binding::desktop << false << "settings.shortcuts.hint.desktop"
            << QString() << "settings.shortcuts.unbound";
        QTest::newRow("the user (sway)")
            << HotkeyService::Binding::user << true << "settings.shortcuts.hint.user"
            << "settings.shortcuts.bindYourself"
            << "settings.shortcuts.bindYourself";
    }
    void theShortcutsSayHowTheyAreBound() {
        QFETCH(HotkeyService::Binding, binding);
        QFETCH(bool, captureKeysGiven);
        QFETCH(QString, hint);
        QFETCH(QString, note);
        QFETCH(QString, captureNote);
        // The kind of binding has to be set before the commands are taken and the window is
        // opened, so that both meet the same desktop.
        hotkeys_.bindingKind = binding;
        shortcuts_->take(Shortcuts::Command::typeClipboard, [] {});
        shortcuts_->take(Shortcuts::Command::captureText, [] {});
        SettingsView* window = open();
        // The desktop's answer may come once the window shows; sway's never comes.
        QVERIFY(hotkeys_.boundHandler);
        // Plays the desktop's answer, one command at a time. The row without keys answers true for
        // the clipboard and false for the capture, so only the capture row gets a note. Where the
        // user binds the keys no answer is played, and both rows keep telling the user to do it.
        if (binding != HotkeyService::Binding::user) {
            hotkeys_.boundHandler({Shortcuts::idOf(Shortcuts::Command::typeClipboard)}, true);
            hotkeys_.boundHandler({Shortcuts::idOf(Shortcuts::Command::captureText)},
                                  captureKeysGiven);
        }
        auto* general = viewOf<GeneralSettingsView>(window);
        // The tab holds more than one hint, so the expected text is looked for among them. The
        // failure message lists those that were found.
        QStringList hints;
        for (const HintText* shown : general->findChildren<HintText*>())
            hints << shown->text();
        QVERIFY2(hints.contains(text(qPrintable(hint))), qPrintable(hints.join(" | ")));
        // An empty key must stay an empty string and not be looked up as a text.
        const auto shown = [](const QString& key) {
            return key.isEmpty() ? QString() : text(qPrintable(key));
        };
        QCOMPARE(general->typeShortcut()->note(), shown(note));
        QCOMPARE(general->captureShortcut()->note(), shown(captureNote));
        delete window;
        hotkeys_.bindingKind = HotkeyService::Binding::application;
    }

    // GNOME without shortcuts for applications: Velquin writes the user's bindings on request.
    void theBindingsAreWrittenOnRequest_data() {
        // Both rows start from the same state, two shortcuts not yet bound; they differ only in
        // whether the desktop accepts what is written.
        QTest::addColumn<bool>("taken");
        QTest::newRow("written") << true;
        QTest::newRow("refused") << false;
    }
    void theBindingsAreWrittenOnRequest() {
        QFETCH(bool, taken);
        hotkeys_.bindingKind = HotkeyService::Binding::user;
        hotkeys_.writesBindings = true;
        hotkeys_.bindingsTaken = taken;
        hotkeys_.bindingsWritten = 0;
        // Puts the fake back even when a check fails, since a failed QVERIFY or QCOMPARE returns
        // from the function at once. Later tests count on shortcuts bound by the application.
        const auto restore = qScopeGuard([this] {
            hotkeys_.bindingKind = HotkeyService::Binding::application;
            hotkeys_.writesBindings = false;
        });
        shortcuts_->take(Shortcuts::Command::typeClipboard, [] {});
        shortcuts_->take(Shortcuts::Command::captureText, [] {});
        // Reports both commands as not bound. That is the state in which the button is offered and
        // the rows ask the user to bind them.
        for (const Shortcuts::Command command :
             {Shortcuts::Command::typeClipboard, Shortcuts::Command::captureText})
            hotkeys_.boundHandler({Shortcuts::idOf(command)}, false);
        SettingsView* window = open();
        auto* general = viewOf<GeneralSettingsView>(window);
        GlossyButton* button = general->writeBindingsButton();
        QVERIFY(button);
        QVERIFY(button->isVisibleTo(window));
        QCOMPARE(general->typeShortcut()->note(), text("settings.shortcuts.bindYourself"));
        QStringList hints;
        for (const HintText* shown : general->findChildren<HintText*>())
            hints << shown->text();
        QVERIFY2(hints.contains(text("settings.shortcuts.hint.gnome")),
                 qPrintable(hints.join(" | ")));

        // Declared at this level so that it is still there when the alert is answered, which
        // happens later than the key press.
        fakes::ShownAlert shown;
        // The answer is prepared before the press that brings up the alert, and only when one is
        // expected; otherwise it would be left waiting for an alert of some later test.
        if (!taken)
            fakes::answerNextAlert(0, &shown);
        // Space presses the button that has the focus, so the button must take the focus first.
        // This also shows that it can be reached without a mouse.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space); // from the keyboard
        // One press makes one attempt, whether or not it is accepted.
        QCOMPARE(hotkeys_.bindingsWritten, 1);
        if (taken) {
            // Success shows on both rows at once and takes the button away, as there is nothing
            // more to write.
            QCOMPARE(general->typeShortcut()->note(), text("settings.shortcuts.boundByUser"));
            QCOMPARE(general->captureShortcut()->note(), text("settings.shortcuts.boundByUser"));
            QVERIFY(!button->isVisibleTo(window));
        } else {
            WAIT_COMPARE(shown.title, text("alert.writeBindingsFailed.title"), 5000);
            // A refusal changes nothing on the rows and leaves the button, so the user can try
            // again.
            QCOMPARE(general->typeShortcut()->note(), text("settings.shortcuts.bindYourself"));
            QVERIFY(button->isVisibleTo(window));
        }
        delete window;
    }

    void aRefusedLoginItemIsToldAndTheSwitchShowsTheTruth() {
        // Makes the fake refuse the change and give this reason. The same sentence is expected
        // word for word in the alert below.
        autostart_.failure = AutostartError{"The autostart folder is read-only."};
        SettingsView* window = open();
        auto* general = viewOf<GeneralSettingsView>(window);
        GlossySwitch* toggle = general->launchAtLogin()->toggle();
        QVERIFY(!toggle->isChecked());
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        // Aims at the middle of the track. The switch widget may be larger than the part that is
        // drawn, so the widget's own middle is not relied on.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        // The switch shows what the system holds, not what was clicked: after the refusal it is
        // still off.
        QVERIFY(!toggle->isChecked());
        WAIT_COMPARE(shown.title, text("alert.launchAtLogin.failed"), 5000);
        QCOMPARE(shown.message, QString("The autostart folder is read-only."));
        QCOMPARE(shown.buttons, QStringList{text("alert.ok")});
        // Accepted: on.
        autostart_.failure.reset();
        // The same click with the failure lifted. It shows that a refusal does not leave the
        // switch stuck, and the fake's state confirms that the request went through.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        QVERIFY(toggle->isChecked());
        QCOMPARE(autostart_.current, Autostart::State::on);
        delete window;
    }

    void theTypingTabReadsDefaultsForWhatIsNotAValue_data() {
        // QVariant columns, so that a row can hold values of the wrong type, which the setters
        // with their enums would not accept.
        QTest::addColumn<QVariant>("speed");
        QTest::addColumn<QVariant>("delay");
        QTest::newRow("nothing stored") << QVariant() << QVariant();
        QTest::newRow("unknown values") << QVariant("warp") << QVariant("never");
        QTest::newRow("wrong types") << QVariant(42) << QVariant(QStringList{"a", "b"});
    }
    void theTypingTabReadsDefaultsForWhatIsNotAValue() {
        QFETCH(QVariant, speed);
        QFETCH(QVariant, delay);
        // An invalid QVariant means that the key is left out of the store, as on a first start.
        // Values are written straight to the store, past the setters, as a hand-edited file would
        // have them.
        if (speed.isValid())
            settings_->store().setValue("typingSpeed", speed);
        if (delay.isValid())
            settings_->store().setValue("typingDelay", delay);
        state_.setTab(SettingsTab::typing);
        SettingsView* window = open();
        auto* typing = viewOf<TypingSettingsView>(window);
        QVERIFY(typing);
        // Each bad value falls back on its own default. 42 and a list of strings are treated like
        // a word that is not known: normal speed, a delay of one second.
        QCOMPARE(typing->speed()->selection(), QVariant("normal"));
        QCOMPARE(typing->delay()->selection(), QVariant("oneSecond"));
        // The first segment is the fast one. The stored text is read here, and the typed value for
        // the delay below, so both the spelling in the file and the reading of it are covered.
        QTest::mouseClick(typing->speed()->segments()[0], Qt::LeftButton);
        QCOMPARE(settings_->store().value("typingSpeed").toString(), QString("fast"));
        QTest::mouseClick(typing->delay()->segments()[2], Qt::LeftButton);
        QCOMPARE(settings_->typingDelay(), TypingDelay::threeSeconds);
        delete window;
    }

    // The layout for every window, chosen in the chooser from the keyboard: searched, marked with
    // the arrows, chosen with Enter; this computer's again from the top of the list.
    void theReceivingWindowsLayoutIsChosenFromTheList() {
        state_.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(open());
        // The group belongs to the window and is fetched once; the chooser is fetched again each
        // time it is opened.
        ReceivingLayoutGroup* group = viewOf<TypingSettingsView>(window.get())->receivingLayout();
        QCOMPARE(group->allWindows()->text(), text("settings.typing.layout.thisComputer"));
        group->allWindows()->click();
        LayoutChooser* chooser = group->chooser();
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        QTest::keyClicks(chooser->search()->field(), "neo");
        const QAbstractItemModel* shown = chooser->list()->model();
        // Without this the loop below would pass on an empty list and prove nothing.
        QVERIFY(shown->rowCount() > 0);
        for (int row = 0; row < shown->rowCount(); ++row)
            QVERIFY2(shown->index(row, 0)
                             .data(LayoutListModel::codeRole)
                             .toString()
                             .contains("neo", Qt::CaseInsensitive) ||
                         shown->index(row, 0).data().toString().contains("Neo"),
                     qPrintable(shown->index(row, 0).data().toString()));
        // Read before the keys are sent, because the list cannot be relied on once Enter has
        // closed the chooser.
        const QString first = shown->index(0, 0).data(LayoutListModel::layoutRole).toString();
        // Down moves the mark away from the first row and Up brings it back, so Enter takes row 0,
        // the layout kept in first. The keys go to the search field: it keeps the focus and passes
        // the arrows on to the list.
        QTest::keyClick(chooser->search()->field(), Qt::Key_Down);
        QTest::keyClick(chooser->search()->field(), Qt::Key_Up);
        QTest::keyClick(chooser->search()->field(), Qt::Key_Return);
        QVERIFY(!chooser->isVisible());
        // The layout travels as text in the list and is parsed to be compared with the stored
        // setting, so list and settings must agree on the notation.
        QCOMPARE(settings_->typingLayout(), XkbLayoutName::parse(first));
        QCOMPARE(group->allWindows()->text(),
                 LayoutNames::displayName(*XkbLayoutName::parse(first)));

        // Back to this computer's, the list's first row, marked at the start.
        group->allWindows()->click();
        chooser = group->chooser();
        QVERIFY(chooser);
        // No arrow this time. Enter right after the search has to take the first match, which is
        // marked without any help.
        QTest::keyClicks(chooser->search()->field(), "this computer");
        QTest::keyClick(chooser->search()->field(), Qt::Key_Return);
        // This computer's layout is stored as no layout at all, not as the name of the current
        // one.
        QCOMPARE(settings_->typingLayout(), std::nullopt);
    }

    // Long layout names are shortened in their boxes at the window's smallest, never widening
    // the page past the window, and shown whole in the boxes' tips.
    void longLayoutNamesFitTheSmallestWindow() {
        // Both places where a layout box appears are filled, the one for all windows and one in a
        // rule, and the rule also gets a very long window class. They are set before the window
        // opens so that the first layout has to cope with them.
        settings_->setTypingLayout(XkbLayoutName{"us", "intl-unicode"});
        settings_->setTypingLayoutRules(
            {{"org.remmina.Remmina-very-long-class-name", {"de", "neo_qwertz"}}});
        state_.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(open());
        window->resize(window->minimumSize());
        // Lets the layout settle after the resize; widths read before that could be the old ones.
        QCoreApplication::processEvents();
        auto* view = viewOf<TypingSettingsView>(window.get());
        // The page does not sit directly in the scroll area, so the loop climbs from parent to
        // parent until it meets one.
        QAbstractScrollArea* area = nullptr;
        for (QWidget* above = view->parentWidget(); above && !area; above = above->parentWidget())
            area = qobject_cast<QAbstractScrollArea*>(above);
        QVERIFY(area);
        // A page wider than the viewport would have to be scrolled sideways. The viewport is
        // measured and not the area, since a scroll bar takes part of the area's width.
        QVERIFY2(view->width() <= area->viewport()->width(),
                 qPrintable(QString("the page is %1 wide in %2")
                                .arg(view->width())
                                .arg(area->viewport()->width())));
        ReceivingLayoutGroup* group = view->receivingLayout();
        QCOMPARE(group->allWindows()->toolTip(), LayoutNames::displayName({"us", "intl-unicode"}));
    }

    void aSearchFindsLayoutsWhateverTheAccentsAndTheCase_data() {
        // The language goes with each row because names are searched in that language, while a
        // code such as de(nodeadkeys) is the same in each.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("found");
        QTest::newRow("accents aside") << "fr"
                                       << "francais"
                                       << "fr";
        QTest::newRow("by the code") << "en"
                                     << "DE(NODEADKEYS)"
                                     << "de(nodeadkeys)";
        QTest::newRow("two words") << "de"
                                   << "schweiz franz"
                                   << "ch(fr)";
    }
    void aSearchFindsLayoutsWhateverTheAccentsAndTheCase() {
        QFETCH(QString, language);
        QFETCH(QString, search);
        QFETCH(QString, found);
        // The model gets its language directly, so neither a window nor a change of the interface
        // language is needed. It is declared before the filter, which reads from it and is
        // destroyed first.
        LayoutListModel model(LayoutNames::registry(), language, true);
        LayoutFilter filter;
        filter.setSourceModel(&model);
        filter.setSearch(search);
        QStringList layouts;
        for (int row = 0; row < filter.rowCount(); ++row)
            layouts << filter.index(row, 0).data(LayoutListModel::layoutRole).toString();
        // Other layouts may match as well; only the presence of the expected one is required, so
        // additions to the registry do not break the test.
        QVERIFY2(layouts.contains(found), qPrintable(layouts.join(", ")));
    }

    void aRuleIsAddedForTheWindowThatHasTheFocusAfterTheCountdown() {
        // Of the two strings the second is the one that counts: the chooser's title and the stored
        // rule both use it, capital letter included.
        focusedWindow_.set({"virt-viewer", "Virt-viewer"});
        state_.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(open());
        ReceivingLayoutGroup* group = viewOf<TypingSettingsView>(window.get())->receivingLayout();
        QVERIFY(group->addButton());
        QTest::mouseClick(group->addButton(), Qt::LeftButton);
        // The count starts at 3 and the button is off while it runs, so a second countdown cannot
        // be started over the first.
        QCOMPARE(group->status(), text("settings.typing.rules.countdown").arg(3));
        QVERIFY(!group->addButton()->isEnabled());
        // The window is read once the countdown is over, then its layout asked for.
        WAIT_VERIFY2(group->chooser(), qPrintable(group->status()), 10000);
        QCOMPARE(group->chooser()->windowTitle(),
                 text("settings.typing.rules.chooserTitle").arg("Virt-viewer"));
        // Searched by its code. The layout fr(bepo) is stored in two parts, fr as the layout and
        // bepo as the variant.
        QTest::keyClicks(group->chooser()->search()->field(), "fr(bepo)");
        QTest::keyClick(group->chooser()->search()->field(), Qt::Key_Return);
        const QList<LayoutRule> rules{{"Virt-viewer", {"fr", "bepo"}}};
        QCOMPARE(settings_->typingLayoutRules(), rules);
        // The row appears without the tab being opened again, and it carries the class and the
        // layout's readable name.
        QCOMPARE(group->ruleRows().size(), 1);
        QCOMPARE(group->ruleRows().first().windowClass->accessibleName(), QString("Virt-viewer"));
        QCOMPARE(group->ruleRows().first().layout->text(),
                 LayoutNames::displayName({"fr", "bepo"}));
        QVERIFY(group->addButton()->isEnabled());

        // Removed from its row.
        group->ruleRows().first().remove->click();
        // The rule has to leave the settings and the row the page. The rows are asked for again
        // after the removal, since the row just clicked belongs to a rule that is gone.
        QCOMPARE(settings_->typingLayoutRules(), QList<LayoutRule>());
        QVERIFY(group->ruleRows().isEmpty());
    }

    void whereTheSessionDoesNotTellTheFocusedWindowRulesAreNotOffered() {
        // Set before the window opens, because the group decides then whether to build the button
        // at all. The button is missing, not just disabled.
        focusedWindow_.tells = false;
        state_.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(open());
        ReceivingLayoutGroup* group = viewOf<TypingSettingsView>(window.get())->receivingLayout();
        QVERIFY(!group->addButton());
        const QList<HintText*> hints = group->findChildren<HintText*>();
        QVERIFY(std::any_of(hints.cbegin(), hints.cend(), [](const HintText* hint) {
            return hint->text() == text("settings.typing.rules.x11only");
        }));
        // A layout for every window needs no knowledge of the focus, so that choice stays open.
        QVERIFY(group->allWindows()->isEnabled());
    }

    void aCountdownWithoutAWindowToAddSaysSo_data() {
        // An empty list means that no window has the focus. The other row gives Velquin's own
        // class, which must not become a rule either.
        QTest::addColumn<QStringList>("focused");
        QTest::addColumn<QString>("status");
        QTest::newRow("no window") << QStringList() << "settings.typing.rules.noWindow";
        QTest::newRow("Velquin's own")
            << QStringList{"velquin", "Velquin"} << "settings.typing.rules.ownWindow";
    }
    void aCountdownWithoutAWindowToAddSaysSo() {
        QFETCH(QStringList, focused);
        QFETCH(QString, status);
        focusedWindow_.set(focused);
        state_.setTab(SettingsTab::typing);
        std::unique_ptr<SettingsView> window(open());
        ReceivingLayoutGroup* group = viewOf<TypingSettingsView>(window.get())->receivingLayout();
        group->addButton()->click();
        // The message comes only when the countdown is over; ten seconds are well above its three.
        WAIT_COMPARE(group->status(), text(qPrintable(status)), 10000);
        // Nothing was opened and nothing stored, so a countdown that finds no window has no effect
        // beyond its message.
        QVERIFY(!group->chooser());
        QVERIFY(settings_->typingLayoutRules().isEmpty());
    }

    void theLanguageList_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("visible");
        const QStringList available{"fr-FR", "en-US", "de-DE", "es-ES", "pt-BR"};
        // The two chosen ones, German then French, lead in the order of choice. The remaining ones
        // follow in the order of the available list: English, Spanish, Portuguese.
        QTest::newRow("the chosen first, in their order")
            << QStringList{"de-DE", "fr-FR"} << ""
            << QStringList{"de-DE", "fr-FR", "en-US", "es-ES", "pt-BR"};
        QTest::newRow("a chosen language the recognizer lacks is not shown")
            << QStringList{"xx-YY", "en-US"} << ""
            << QStringList{"en-US", "fr-FR", "de-DE", "es-ES", "pt-BR"};
        // English is chosen but does not match, so it is not shown. Being chosen puts a language
        // first; it does not exempt it from the search.
        QTest::newRow("by name, any case")
            << QStringList{"en-US"} << "GERM" << QStringList{"de-DE"};
        QTest::newRow("by region code") << QStringList{"en-US"} << "br" << QStringList{"pt-BR"};
        QTest::newRow("nothing matches") << QStringList{"en-US"} << "zzz" << QStringList{};
        // Far longer than any name, to show that such a search just finds nothing.
        QTest::newRow("a long search")
            << QStringList{"en-US"} << QString(10000, 'e') << QStringList{};
    }
    void theLanguageList() {
        QFETCH(QStringList, selected);
        QFETCH(QString, query);
        QFETCH(QStringList, visible);
        const QStringList available{"fr-FR", "en-US", "de-DE", "es-ES", "pt-BR"};
        // The names come from a function passed in, here fixed to English, so the searches do not
        // depend on the interface language.
        QCOMPARE(CaptureLanguages::visibleLanguages(
                     selected, available, query,
                     [](const QString& id) { return CaptureLanguages::displayName(id, "en"); }),
                 visible);
    }

    void checkingAndUnchecking_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("result");
        // The order of the list is the order of choice, so a newly checked language goes to the
        // end.
        QTest::newRow("appended at the end") << QStringList{"fr-FR", "en-US"} << "de-DE" << true
                                             << QStringList{"fr-FR", "en-US", "de-DE"};
        QTest::newRow("already there")
            << QStringList{"fr-FR"} << "fr-FR" << true << QStringList{"fr-FR"};
        QTest::newRow("removed") << QStringList{"fr-FR", "en-US"} << "fr-FR" << false
                                 << QStringList{"en-US"};
        // Duplicates can come from a stored list. Removing only the first copy would leave the
        // language chosen after it was unchecked.
        QTest::newRow("every copy removed")
            << QStringList{"fr-FR", "en-US", "fr-FR"} << "fr-FR" << false << QStringList{"en-US"};
        // At least one language has to stay chosen: taking de-DE away would leave an empty list,
        // so the list comes back unchanged.
        QTest::newRow("the last one stays")
            << QStringList{"de-DE"} << "de-DE" << false << QStringList{"de-DE"};
    }
    void checkingAndUnchecking() {
        QFETCH(QStringList, selected);
        QFETCH(QString, identifier);
        QFETCH(bool, on);
        QFETCH(QStringList, result);
        QCOMPARE(CaptureLanguages::toggled(selected, identifier, on), result);
    }

    void languageNamesInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("name");
        // French writes language names in lower case within a sentence; the capital is expected
        // because the name stands alone in a row.
        QTest::newRow("French in French, capitalized") << "fr-FR"
                                                       << "fr"
                                                       << "Français (France)";
        QTest::newRow("French in German") << "fr-FR"
                                          << "de"
                                          << "Französisch (Frankreich)";
        // This identifier has a script and no region, so the script takes the place in brackets.
        QTest::newRow("Chinese in English") << "zh-Hans"
                                            << "en"
                                            << "Chinese (Simplified)";
    }
    void languageNamesInTheInterfaceLanguage() {
        QFETCH(QString, identifier);
        QFETCH(QString, interface);
        QFETCH(QString, name);
        QCOMPARE(CaptureLanguages::displayName(identifier, interface), name);
    }

    // Every text of every tab fits where it is laid out, in each language: a label on one line
    // is as wide as its text at least, a wrapped one as tall as its lines.
    void noTextIsCut_data() {
        QTest::addColumn<QString>("language");
        // The language code is both the row's name and its value, and the test for drawn text
        // reuses this table. A language added here is checked by both.
        for (const char* language : {"en", "fr", "es", "de"})
            QTest::newRow(language) << language;
    }
    void noTextIsCut() {
        QFETCH(QString, language);
        QVERIFY(installInterfaceLanguage(language));
        // Later tests compare with English texts, so English must come back even when a check
        // fails and the function returns early.
        const auto restore = qScopeGuard([] { installInterfaceLanguage("en"); });
        // The shortcuts and the version in the sidebar, bound by Velquin.
        for (const auto command :
             {Shortcuts::Command::typeClipboard, Shortcuts::Command::captureText})
            shortcuts_->take(command, [] {});
        // Misfits are gathered over all tabs and reported together, so one run shows the full list
        // for a language.
        QStringList cut;
        for (const SettingsTab tab : settingsTab::all) {
            state_.setTab(tab);
            std::unique_ptr<SettingsView> window(open());
            QCoreApplication::processEvents();
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // Only visible labels set to plain text are measured. Font metrics would count the
                // tags of rich text as letters, and a label left at QLabel's default automatic
                // format is passed over too.
                if (!label->isVisibleTo(window.get()) || label->text().isEmpty() ||
                    label->textFormat() != Qt::PlainText)
                    continue;
                const QRect room = label->contentsRect();
                // heightForWidth() includes the margins, while room does not, so the margins are
                // taken off first. With a height of 48, a room of 40 and a wanted height of 44,
                // the text needs 44 - 8 = 36 and fits. For a single line the width is rounded up,
                // so 80.2 needs 81.
                const int needed =
                    label->wordWrap()
                        ? label->heightForWidth(label->width()) - (label->height() - room.height())
                        : int(std::ceil(
                              QFontMetricsF(label->font()).horizontalAdvance(label->text())));
                const int available = label->wordWrap() ? room.height() : room.width();
                if (needed > available)
                    cut << QString("%1: \"%2\" needs %3, has %4")
                               .arg(settingsTab::key(tab), label->text())
                               .arg(needed)
                               .arg(available);
            }
        }
        // Each entry starts with the tab's key, so only repeats within one tab are merged.
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    // The controls that draw their own text are never narrower than their text needs (they would
    // elide it), at the window's size and at its smallest, in every language.
    void noDrawnTextIsCut_data() { noTextIsCut_data(); }
    void noDrawnTextIsCut() {
        QFETCH(QString, language);
        QVERIFY(installInterfaceLanguage(language));
        const auto restore = qScopeGuard([] { installInterfaceLanguage("en"); });
        session_.input = false; // rows with buttons and badges on the permissions tab
        QStringList cut;
        for (const SettingsTab tab : settingsTab::all) {
            state_.setTab(tab);
            std::unique_ptr<SettingsView> window(open());
            // Both sizes are read before the first resize. The minimum matters most, since that is
            // where layouts start to squeeze their controls.
            for (const QSize size : {window->size(), window->minimumSize()}) {
                window->resize(size);
                QCoreApplication::processEvents();
                for (QWidget* widget : window->findChildren<QWidget*>()) {
                    // These draw their text themselves, so they are not found as labels by the
                    // test above. A new control of this kind has to be added here to be checked.
                    const bool drawsText =
                        qobject_cast<SidebarRow*>(widget) || qobject_cast<ChoiceBox*>(widget) ||
                        qobject_cast<GlossyButton*>(widget) || qobject_cast<StatusPill*>(widget) ||
                        qobject_cast<ValueBadge*>(widget) ||
                        qobject_cast<LanguageCheckRow*>(widget) ||
                        qobject_cast<GlassSegmented*>(widget) || qobject_cast<KeyCap*>(widget);
                    if (!drawsText || !widget->isVisibleTo(window.get()))
                        continue;
                    // Those that wrap or stack need their narrowest width and the height that
                    // goes with their width; the others their whole natural width.
                    const bool wraps = widget->hasHeightForWidth();
                    const int needed =
                        wraps ? widget->minimumSizeHint().width() : widget->sizeHint().width();
                    // Describes one misfit with its tab, window size, class and text. A class
                    // without a text property leaves the quotes empty.
                    const auto note = [&](const QString& what, int wanted, int has) {
                        cut << QString("%1 at %2x%3: %4 \"%5\" needs %6 %7, has %8")
                                   .arg(settingsTab::key(tab))
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(widget->metaObject()->className(),
                                        widget->property("text").toString(), what)
                                   .arg(wanted)
                                   .arg(has);
                    };
                    // Checked apart from the width, as a control can fail both ways. A wrapping
                    // one may be narrow as long as it is tall enough for the lines that result.
                    if (wraps && widget->height() < widget->heightForWidth(widget->width()))
                        note("a height of", widget->heightForWidth(widget->width()),
                             widget->height());
                    if (widget->width() < needed)
                        note("a width of", needed, widget->width());
                }
            }
        }
        // The window's size is part of each entry, so a misfit at both sizes is listed twice,
        // unless the two sizes are the same.
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void theCaptureTab() {
        // Written straight to the store before the window opens, as a list from a machine with
        // another set of languages would be.
        settings_->store().setValue("ocrLanguages", QStringList{"xx-YY", "en-US"});
        state_.setTab(SettingsTab::capture);
        SettingsView* window = open();
        auto* capture = viewOf<CaptureSettingsView>(window);
        QVERIFY(capture);
        // The unknown language counts but is not shown.
        QCOMPARE(capture->countText(), text("settings.capture.languages.countLine")
                                           .arg(text("settings.capture.languages.count"))
                                           .arg(2));
        QCOMPARE(capture->visibleRows().first()->identifier(), QString("en-US"));
        // Looked up by identifier, since its place in the list depends on what is chosen.
        LanguageCheckRow* german = nullptr;
        for (LanguageCheckRow* row : capture->visibleRows())
            if (row->identifier() == "de-DE")
                german = row;
        QVERIFY(german);
        // Anywhere in the row, the gap after the name included.
        QTest::mouseClick(german, Qt::LeftButton, {},
                          QPoint(german->width() - 5, german->height() / 2));
        // German is added at the end and the unknown xx-YY is kept, so a click does not drop a
        // choice the user cannot see.
        WAIT_COMPARE(settings_->ocrLanguages(), (QStringList{"xx-YY", "en-US", "de-DE"}), 5000);
        // Place 1, not 2: xx-YY is stored but has no row, so English is at 0 and German follows.
        // The rows are asked for again because they are put in a new order after the click.
        WAIT_COMPARE(capture->visibleRows()[1]->identifier(), QString("de-DE"), 5000);
        // The search field's clear button comes and goes with the text.
        GlassSearchField* search = capture->search();
        QVERIFY(!search->clearButton()->isVisibleTo(search));
        // Matches only Portuguese among the five languages on offer, hence the single row below.
        QTest::keyClicks(search->field(), "port");
        QVERIFY(search->clearButton()->isVisibleTo(search));
        QCOMPARE(capture->visibleRows().size(), 1);
        QTest::mouseClick(search->clearButton(), Qt::LeftButton);
        QCOMPARE(search->text(), QString());
        QVERIFY(!search->clearButton()->isVisibleTo(search));
        // Clearing the search brings back every available language, the chosen ones included.
        QCOMPARE(capture->visibleRows().size(), available_.size());
        delete window;
    }

    void thePermissionRows_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << true;
        QTest::newRow("missing") << false;
    }
    void thePermissionRows() {
        QFETCH(bool, granted);
        session_.input = session_.screen = granted;
        state_.setTab(SettingsTab::permissions);
        SettingsView* window = open();
        auto* view = viewOf<PermissionsView>(window);
        QVERIFY(view);
        // Both rows follow the same rule, so they share the checks.
        for (PermissionRow* row : {view->typingRow(), view->screenRow()}) {
            QCOMPARE(row->badge()->text(),
                     text(granted ? "permissions.granted" : "permissions.missing"));
            // A granted row has no button at all, so callers must expect null there.
            QCOMPARE(row->requestButton() != nullptr, !granted);
        }
        if (!granted) {
            // The request leads to the screen's help page, one of the two given to Permissions in
            // init(), and not to the one for typing.
            QTest::mouseClick(view->screenRow()->requestButton(), Qt::LeftButton);
            QCOMPARE(opener_.opened, QList<QUrl>{QUrl("file:///help#screen")});
        }
        delete window;
    }

    // Where and how Velquin types: the desktop's consent on Wayland's portals, asked again from
    // the row once refused; the help page elsewhere.
    void theTypingRowFollowsTheWayAndTheConsent_data() {
        using Route = SessionAccess::TypingRoute;
        using Consent = SessionAccess::Consent;
        // The table separates what the session reports from what the row should say. Ready is
        // false in two rows only: consent refused, and no way to type. A portal that has not been
        // asked yet counts as ready.
        QTest::addColumn<Route>("route");
        QTest::addColumn<Consent>("consent");
        QTest::addColumn<bool>("kept"); // the desktop keeps the consent between sessions
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("hint");
        QTest::newRow("X11") << Route::x11 << Consent::notNeeded << true << true
                             << "permissions.accessibility.detail"
                             << "permissions.hint";
        QTest::newRow("virtual keyboard") << Route::virtualKeyboard << Consent::notNeeded << true
                                          << true << "permissions.typing.virtualKeyboard"
                                          << "permissions.hint.wayland";
        QTest::newRow("portal, not asked yet")
            << Route::portal << Consent::notAsked << true << true << "permissions.typing.notAsked"
            << "permissions.hint.wayland";
        QTest::newRow("portal, granted")
            << Route::portal << Consent::granted << true << true << "permissions.typing.granted"
            << "permissions.hint.wayland";
        QTest::newRow("portal, refused")
            << Route::portal << Consent::refused << true << false << "permissions.typing.refused"
            << "permissions.hint.wayland";
        // When consent is not kept, the detail uses other texts for the same two states, so the
        // user knows the question will come again.
        QTest::newRow("portal that keeps no consent, not asked yet")
            << Route::portal << Consent::notAsked << false << true
            << "permissions.typing.askedEachSession"
            << "permissions.hint.wayland";
        QTest::newRow("portal that keeps no consent, granted")
            << Route::portal << Consent::granted << false << true
            << "permissions.typing.grantedForSession"
            << "permissions.hint.wayland";
        QTest::newRow("no way") << Route::none << Consent::notNeeded << true << false
                                << "permissions.typing.none"
                                << "permissions.hint.wayland";
    }
    void theTypingRowFollowsTheWayAndTheConsent() {
        QFETCH(SessionAccess::TypingRoute, route);
        QFETCH(SessionAccess::Consent, consent);
        QFETCH(bool, kept);
        QFETCH(bool, ready);
        QFETCH(QString, detail);
        QFETCH(QString, hint);
        session_.route = route;
        session_.consent = consent;
        session_.consentKept = kept;
        // Input is missing only where there is no way to type. With a refused portal it stays
        // true, so the row's missing state must come from the consent.
        session_.input = route != SessionAccess::TypingRoute::none;
        session_.consentAsked = 0;
        // init() does not reset the opener, so pages opened by earlier tests have to be removed
        // before the exact comparisons below.
        opener_.opened.clear();
        const auto restore = qScopeGuard([this] {
            session_.route = SessionAccess::TypingRoute::x11;
            session_.consent = SessionAccess::Consent::notNeeded;
            session_.consentKept = true;
            session_.input = true;
        });
        state_.setTab(SettingsTab::permissions);
        SettingsView* window = open();
        auto* view = viewOf<PermissionsView>(window);
        QVERIFY(view);
        PermissionRow* row = view->typingRow();
        QCOMPARE(row->detail(), text(qPrintable(detail)));
        QCOMPARE(row->badge()->text(), text(ready ? "permissions.granted" : "permissions.missing"));
        // The window as a whole has to agree with the row, as both describe the same access.
        QCOMPARE(window->typingAccess(), ready);
        QStringList hints;
        for (const HintText* shown : view->findChildren<HintText*>())
            hints << shown->text();
        QVERIFY2(hints.contains(text(qPrintable(hint))), qPrintable(hints.join(" | ")));
        if (!ready) {
            QTest::mouseClick(row->requestButton(), Qt::LeftButton);
            // A refusal can be taken back only by asking the desktop, so no help page opens. Where
            // there is no way at all, asking is pointless and the help page is what remains.
            if (route == SessionAccess::TypingRoute::portal) {
                QCOMPARE(session_.consentAsked, 1); // the desktop's dialog asks again
                QVERIFY(opener_.opened.isEmpty());
            } else {
                QCOMPARE(opener_.opened, QList<QUrl>{QUrl("file:///help#typing")});
            }
        }
        // The user answers the desktop: the row follows.
        if (consent == SessionAccess::Consent::notAsked) {
            session_.consent = SessionAccess::Consent::granted;
            // Refreshed by hand, so the test need not wait for the window's own timer.
            window->refreshPermissions();
            // Fetched again after the refresh, so the check does not depend on the earlier pointer
            // still being the row on show.
            row = viewOf<PermissionsView>(window)->typingRow();
            QCOMPARE(row->detail(), text(kept ? "permissions.typing.granted"
                                              : "permissions.typing.grantedForSession"));
        }
        delete window;
    }

    // The shortcuts' row: where they are kept, and whether each works; its button leads to them.
    void theShortcutsRow_data() {
        // The row is about both shortcuts together: one that is refused or without keys is enough
        // for works to be false, and both causes lead to the same detail.
        QTest::addColumn<HotkeyService::Binding>("binding");
        QTest::addColumn<bool>("typeRefused"); // another program holds Ctrl+Alt+V
        QTest::addColumn<bool>("captureKeys"); // the desktop gave Ctrl+Alt+C keys
        QTest::addColumn<bool>("works");
        QTest::addColumn<QString>("detail");
        QTest::newRow("X11") << HotkeyService::Binding::application << false << true << true
                             << "permissions.shortcuts.application";
        QTest::newRow("X11, one taken") << HotkeyService::Binding::application << true << true
                                        << false << "permissions.shortcuts.missing";
        QTest::newRow("the desktop") << HotkeyService::Binding::desktop << false << true << true
                                     << "permissions.shortcuts.desktop";
        QTest::newRow("the desktop, one without keys")
            << HotkeyService::Binding::desktop << false << false << false
            << "permissions.shortcuts.missing";
        QTest::newRow("the user, bound") << HotkeyService::Binding::user << false << true << true
                                         << "permissions.shortcuts.user";
    }
    void theShortcutsRow() {
        QFETCH(HotkeyService::Binding, binding);
        QFETCH(bool, typeRefused);
        QFETCH(bool, captureKeys);
        QFETCH(bool, works);
        QFETCH(QString, detail);
        hotkeys_.bindingKind = binding;
        // Has to come before take(), which is when the keys are asked for.
        if (typeRefused)
            hotkeys_.refused << commandTable::of(Command::typeClipboard).keys;
        const auto restore = qScopeGuard([this] {
            hotkeys_.bindingKind = HotkeyService::Binding::application;
            hotkeys_.refused.clear();
        });
        shortcuts_->take(Shortcuts::Command::typeClipboard, [] {});
        shortcuts_->take(Shortcuts::Command::captureText, [] {});
        const auto id = [](Shortcuts::Command command) {
            return HotkeyId{Shortcuts::idOf(command)};
        };
        // An application that binds its own keys knows the outcome from take(). In the other cases
        // it comes through the handler, so it is played here, before the window opens.
        if (binding != HotkeyService::Binding::application) {
            hotkeys_.boundHandler(id(Shortcuts::Command::typeClipboard), true);
            hotkeys_.boundHandler(id(Shortcuts::Command::captureText), captureKeys);
        }
        state_.setTab(SettingsTab::permissions);
        SettingsView* window = open();
        PermissionRow* row = viewOf<PermissionsView>(window)->shortcutsRow();
        QCOMPARE(row->badge()->text(), text(works ? "permissions.granted" : "permissions.missing"));
        // Some of these texts name the two shortcuts and some do not. The keys are filled in only
        // where there is a place for them, since arg() warns when it finds none.
        QString expected = text(qPrintable(detail));
        if (expected.contains("%1"))
            expected = expected.arg("Ctrl+Alt+V", "Ctrl+Alt+C");
        QCOMPARE(row->detail(), expected);
        if (!works) {
            // Given keys meanwhile: the row follows.
            if (binding == HotkeyService::Binding::desktop) {
                // Only the handler is called, no refresh, so the row has to follow the shortcuts'
                // own news.
                hotkeys_.boundHandler(id(Shortcuts::Command::captureText), true);
                row = viewOf<PermissionsView>(window)->shortcutsRow();
                QCOMPARE(row->badge()->text(), text("permissions.granted"));
            } else {
                // The button leads to the general tab, where the shortcuts have their rows. The
                // tab is read from state_, which the window writes to.
                QTest::mouseClick(row->requestButton(), Qt::LeftButton);
                QCOMPARE(state_.tab(), SettingsTab::general);
            }
        }
        delete window;
    }

    void productSites_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("real");
        // An empty site and the names reserved for examples count as not set, so a placeholder
        // left in a build yields no link. Plain HTTP is turned down too, even for a name that is
        // accepted over HTTPS.
        QTest::newRow("none") << "" << false;
        QTest::newRow("reserved example name") << "https://velquin.example/" << false;
        QTest::newRow("example.org") << "https://www.example.org/" << false;
        QTest::newRow("plain HTTP") << "http://velquin.org/" << false;
        QTest::newRow("a site") << "https://velquin.org/" << true;
    }
    void productSites() {
        QFETCH(QString, site);
        QFETCH(bool, real);
        QCOMPARE(Updates::isProductSite(site), real);
    }

    // A build without a feed (the default: a distribution's package) says where its updates
    // come from and shows no control that could not act; one with a feed offers both.
    void theUpdatesTab_data() {
        QTest::addColumn<QUrl>("feed");
        QTest::newRow("no feed") << QUrl();
        QTest::newRow("a feed") << QUrl("https://updates.velquin.example/releases.xml");
    }
    void theUpdatesTab() {
        QFETCH(QUrl, feed);
        // init() builds a checker without a feed, so both objects are made again with this row's
        // feed before the window opens.
        checker_ = std::make_unique<UpdateChecker>(feed, "0.1.0", settings_->store());
        updates_ = std::make_unique<Updates>(*checker_, *notifier_, opener_);
        state_.setTab(SettingsTab::updates);
        std::unique_ptr<SettingsView> window(open());
        auto* view = viewOf<UpdatesSettingsView>(window.get());
        QVERIFY(view);
        const bool hasFeed = !feed.isEmpty();
        // The note about packages and the two controls exclude each other: exactly one of them is
        // visible for either kind of build.
        QCOMPARE(view->fromPackages()->isVisibleTo(window.get()), !hasFeed);
        QCOMPARE(view->automatic()->isVisibleTo(window.get()), hasFeed);
        QCOMPARE(view->checkNow()->isVisibleTo(window.get()), hasFeed);
        // A link to the product site only where the build was given a real one.
        QCOMPARE(view->productPage()->isVisibleTo(window.get()), Updates::hasProductPage());
        if (hasFeed) {
            // The store was cleared in init(), so no check has been recorded and automatic checks
            // are at their default, on. The click then has to reach updates_, not just move the
            // switch.
            QCOMPARE(view->lastCheckLine(), text("updates.never"));
            QVERIFY(view->automatic()->toggle()->isChecked());
            QTest::mouseClick(view->automatic()->toggle(), Qt::LeftButton, {},
                              view->automatic()->toggle()->trackRect().center().toPoint());
            QVERIFY(!updates_->automaticChecks());
        }
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6));
        // Only the year is looked for, because the order and form of the other parts may vary with
        // the language.
        QVERIFY(UpdatesSettingsView::lastCheckText(when).contains("2026"));
    }
};

// Provides main() with an application object, which widgets need before they can be created. The
// moc output is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
