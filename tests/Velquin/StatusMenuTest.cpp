// The tray's status menu and the main menu, over a desktop of fakes.

#include "tray/StatusMenu.h"
#include "FakeDesktop.h"
#include "WaitFor.h"
#include "commands/CommandTable.h"
#include "design/Appearance.h"
#include "design/Palette.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/ColorScheme.h"
#include "tray/MainMenu.h"
#include "tray/MenuCommands.h"
#include "tray/MenuHeaderView.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidgetAction>
#include <QtTest>
#include <cmath>

using namespace velquin;

namespace {

// Builds a launcher on a fake desktop and reads the outcome from the QMenu's own actions: titles,
// order, shortcuts, icons, visibility. init gives each test its own desktop and launcher; the test
// then sets a fake, triggers an action or emits aboutToShow, and compares with text() in English.
// Items are mostly addressed by their place among the visible actions, separators included, so one
// more visible item shifts those after it. Typing runs beside the test, so its results are waited
// for, while menu changes are mostly compared at once.
struct FixedScheme : ColorScheme {
    Preference chosen = Preference::noPreference;
    std::optional<Preference> preference() override { return chosen; }
};

/// The items of `menu` that show.
QList<QAction*> shown(const QMenu* menu) {
    QList<QAction*> actions = menu->actions();
    // actions() hands out a copy of the list, so dropping the hidden items here leaves the menu as
    // it is. Separators stay in and count towards the indices the tests use.
    actions.removeIf([](const QAction* action) { return !action->isVisible(); });
    return actions;
}

// A separator comes out as "-", so a single list comparison checks the grouping along with the
// titles.
QStringList titlesOf(const QMenu* menu) {
    QStringList titles;
    for (QAction* action : shown(menu))
        titles << (action->isSeparator() ? QString("-") : action->text());
    return titles;
}

} // namespace

class StatusMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::FakeDesktop> desktop_;
    // The launcher is made from the desktop's fakes and must go before them. Declared second, it
    // is also destroyed first should cleanup not have run.
    std::unique_ptr<Launcher> launcher_;

    // Asked of the launcher at every call and not kept, so the history test can tell that the menu
    // is still the same object after its items changed.
    QMenu* menu() { return launcher_->statusMenu().menu(); }
    /// The history submenu: the one item with a submenu (found by that, as Stop Typing shows and
    /// hides ahead of it while a run ends).
    QMenu* historyMenu() {
        for (QAction* action : menu()->actions()) {
            if (action->menu())
                return action->menu();
        }
        return nullptr;
    }

private slots:
    // Expected titles come from text() and a few literals such as "French", so the language is set
    // once, before the first test.
    void initTestCase() { installInterfaceLanguage("en"); }
    // Runs before every test and every data row: refused shortcuts, recorded keys and delivered
    // notifications of one never reach the next.
    void init() {
        desktop_ = std::make_unique<testing::FakeDesktop>();
        launcher_ = desktop_->launcher();
    }
    void cleanup() {
        launcher_.reset();
        desktop_.reset();
    }

    // Each row is a clipboard entry and its one-line title. A line break turns into U+23CE, a tab
    // into a space, other control characters vanish, and after 40 characters as a reader counts
    // them the rest becomes an ellipsis.
    void historyTitles_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        const QString ret = QString(QChar(0x23CE));
        const QString ellipsis = QString(QChar(0x2026));
        // Three emoji tied by zero-width joiners: eight UTF-16 units, yet one character to the
        // reader. A cut counted in QChars would land inside it.
        const QString family = QString::fromUtf8("👨‍👩‍👧");
        const QString eAcute = QString::fromUtf8("e\xCC\x81"); // e + combining acute
        QTest::newRow("one line") << "hello"
                                  << "hello";
        QTest::newRow("CRLF") << "one\r\ntwo"
                              << "one" + ret + "two";
        QTest::newRow("LF") << "one\ntwo"
                            << "one" + ret + "two";
        QTest::newRow("lone CR stays one line") << "one\rtwo"
                                                << "one" + ret + "two";
        // LF, CRLF, LF: four characters of input but three breaks, hence three signs. A title is
        // never blank just because the entry has no letters.
        QTest::newRow("only line breaks") << "\n\r\n\n" << ret + ret + ret;
        QTest::newRow("paragraph separator") << QString("a") + QChar(0x2029) + "b"
                                             << "a" + ret + "b";
        QTest::newRow("tab") << "key\tvalue"
                             << "key value";
        // Only the escape character itself goes; the "[31m" after it is printable and stays.
        QTest::newRow("other control characters") << "a\x1b[31mb"
                                                  << "a[31mb";
        QTest::newRow("40 characters") << QString(40, 'x') << QString(40, 'x');
        // 40 letters are kept and the ellipsis comes on top of them. The row before shows that a
        // text of exactly 40 gets none.
        QTest::newRow("41 characters") << QString(41, 'x') << QString(40, 'x') + ellipsis;
        QTest::newRow("41 emoji sequences")
            << family.repeated(41) << family.repeated(40) + ellipsis;
        QTest::newRow("combining marks") << eAcute.repeated(41) << eAcute.repeated(40) + ellipsis;
        QTest::newRow("right to left")
            << QString::fromUtf8("שלום עולם") << QString::fromUtf8("שלום עולם");
        // 39 letters and one CRLF make 40, so the limit falls right behind the sign and "yz" is
        // what the ellipsis replaces.
        QTest::newRow("break counts as one")
            << QString(39, 'x') + "\r\nyz" << QString(39, 'x') + ret + ellipsis;
    }
    void historyTitles() {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QCOMPARE(StatusMenu::historyTitle(entry), title);
    }

    void theStatusMenuInOrder() {
        launcher_->launch();
        QStringList keys;
        // PortableText spells the modifiers the same on every platform and in every language.
        // Items without a shortcut, separators too, add an empty string, so `keys` runs parallel
        // to the titles.
        for (QAction* action : shown(menu()))
            keys << action->shortcut().toString(QKeySequence::PortableText);
        QCOMPARE(titlesOf(menu()),
                 QStringList({text("menu.header.ready"), "-", text("menu.type"),
                              text("menu.capture"), "-", text("menu.history"), "-",
                              text("menu.settings"), text("menu.about"), "-", text("menu.quit")}));
        QCOMPARE(keys, QStringList({"", "", "Ctrl+Alt+V", "Ctrl+Alt+C", "", "", "", "Ctrl+,", "",
                                    "", "Ctrl+Q"}));
        const QList<QAction*> actions = shown(menu());
        // The header is drawn by a widget of its own and is disabled, as it only tells a state and
        // cannot be chosen.
        QVERIFY(qobject_cast<QWidgetAction*>(actions[0]));
        QVERIFY(!actions[0]->isEnabled());
        QVERIFY(!actions[0]->icon().isNull()); // what a panel shows of the header
        // Type, Capture, History, Settings, About and Quit. The places left out are the header,
        // checked above, and the separators at 1, 4, 6 and 9.
        for (const int i : {2, 3, 5, 7, 8, 10})
            QVERIFY2(!actions[i]->icon().isNull(), qPrintable(actions[i]->text()));
        QVERIFY(actions[2]->isEnabled());
        QVERIFY(actions[3]->isEnabled());

        actions[8]->trigger();
        QVERIFY(launcher_->about().window());
        actions[7]->trigger();
        QVERIFY(launcher_->settingsWindows().window());
        // Quit only emits a request, so the test process lives on after the trigger and can count
        // it.
        QSignalSpy quit(launcher_.get(), &Launcher::quitRequested);
        actions[10]->trigger();
        QCOMPARE(quit.count(), 1);
    }

    void theReceivingWindowsLayoutShowsWithTheTyping() {
        launcher_->launch();
        QAction* type = shown(menu())[2];
        QCOMPARE(type->text(), text("menu.type"));
        // No event loop turns between the change and the comparison: the title has to follow the
        // setting at once, on the same action object.
        desktop_->settings->setTypingLayout(XkbLayoutName{"fr", {}});
        QCOMPARE(type->text(), text("menu.type.layout").arg("French"));
        QCOMPARE(type->shortcut(), QKeySequence("Ctrl+Alt+V"));
        desktop_->settings->setTypingLayout(std::nullopt);
        QCOMPARE(type->text(), text("menu.type"));
    }

    void aTakenShortcutShowsInTheMenuUntilItIsFreed() {
        // Set before launch, because launching is when the shortcuts are first asked for.
        desktop_->hotkeys.refused << commandTable::of(Command::typeClipboard).keys;
        launcher_->launch();
        QAction* type = shown(menu())[2];
        QCOMPARE(type->text(), text("menu.shortcutTaken").arg(text("menu.type"), "Ctrl+Alt+V"));
        QVERIFY(type->shortcut().isEmpty()); // no label of a shortcut that does nothing
        QCOMPARE(shown(menu())[3]->shortcut(), QKeySequence("Ctrl+Alt+C"));

        // Opening the menu asks again; the other program let go of it meanwhile.
        desktop_->hotkeys.refused.clear();
        // Emitting the signal does what opening the menu would do, without a popup on the screen.
        emit menu()->aboutToShow();
        QCOMPARE(type->text(), text("menu.type"));
        QCOMPARE(type->shortcut(), QKeySequence("Ctrl+Alt+V"));
    }

    // Where the desktop keeps the shortcuts, it may give one no keys.
    void aShortcutWithoutKeysShowsNoKeysInTheMenu() {
        // Also before launch: with this kind of binding the launcher leaves a handler with the
        // fake, through which the desktop later tells which shortcuts have keys.
        desktop_->hotkeys.bindingKind = HotkeyService::Binding::desktop;
        launcher_->launch();
        QVERIFY(desktop_->hotkeys.boundHandler);
        // Reports captureText alone as having no keys. Its title stays plain, unlike that of a
        // taken shortcut, and Type Clipboard keeps its keys.
        desktop_->hotkeys.boundHandler({Shortcuts::idOf(Shortcuts::Command::captureText)}, false);
        QAction* capture = shown(menu())[3];
        QCOMPARE(capture->text(), text("menu.capture"));
        QVERIFY(capture->shortcut().isEmpty());
        QCOMPARE(shown(menu())[2]->shortcut(), QKeySequence("Ctrl+Alt+V"));
        // Given keys in the desktop's settings later.
        desktop_->hotkeys.boundHandler({Shortcuts::idOf(Shortcuts::Command::captureText)}, true);
        QCOMPARE(shown(menu())[3]->shortcut(), QKeySequence("Ctrl+Alt+C"));
    }

    // Where Escape cannot be watched (Wayland), the menu is the way to stop a run.
    void stopTypingShowsWhileARunTypesAndStopsIt() {
        launcher_->launch();
        // Without this the notice of the cancelled run, awaited at the end, would not count as
        // allowed.
        launcher_->notifier().setAuthorized(true);
        std::atomic<bool> release{false};
        // Holds the run at its first sleep, before any key, until `release` is set. The run reads
        // the flag while the test writes it, hence the atomic. The hook refers to a local, so the
        // run must be over before this function returns.
        desktop_->clock.afterSleep = [&](double) {
            while (!release)
                QThread::msleep(1);
        };
        desktop_->clipboard.content = "abc";
        QVERIFY(!titlesOf(menu()).contains(text("menu.stopTyping")));
        shown(menu())[2]->trigger(); // Type Clipboard
        WAIT_VERIFY(titlesOf(menu()).contains(text("menu.stopTyping")), 5000);
        // Stop Typing sits right behind Type Clipboard at 2 and pushes Capture from 3 to 4 while
        // it shows.
        QCOMPARE(titlesOf(menu()).indexOf(text("menu.stopTyping")), 3);
        // Stopped first and released afterwards: the other way round the run could type "abc"
        // before it learns that it was cancelled, and the injector would not stay empty.
        shown(menu())[3]->trigger();
        release = true;
        WAIT_VERIFY(!titlesOf(menu()).contains(text("menu.stopTyping")), 5000);
        QVERIFY(desktop_->injector.recorded().isEmpty());
        WAIT_VERIFY(!desktop_->notifications.delivered.isEmpty(), 5000);
        QCOMPARE(desktop_->notifications.delivered.last().first, text("notify.cancelled.title"));
    }

    // Without a global menu on the desktop the main menu is built but never drawn; its edit
    // commands act on the focused field.
    void theMainMenu() {
        QWidget window;
        auto* field = new QLineEdit("selected", &window);
        MenuCommands commands(
            launcher_->updates(), [] {}, [] {});
        QMenuBar* bar = installMainMenu(&window, commands);
        QVERIFY(!bar->isNativeMenuBar());
        QVERIFY(bar->isHidden());
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(
            titlesOf(menus[0]->menu()),
            QStringList({text("menu.about"), "-", text("menu.settings"), "-", text("menu.quit")}));
        QCOMPARE(menus[1]->text(), text("mainmenu.edit"));
        // Taken without the visibility filter, so a hidden edit command would be counted too.
        const QList<QAction*> edit = menus[1]->menu()->actions();
        QCOMPARE(edit.size(), 4);
        QCOMPARE(edit[3]->text(), text("mainmenu.selectAll"));

        // A field has the focus only in an active window, and Select All acts on the focused
        // field; triggering it sooner would find nothing to select.
        window.show();
        field->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit[3]->trigger();
        QCOMPARE(field->selectedText(), QString("selected"));
        QSignalSpy quit(&commands, &MenuCommands::quitRequested);
        menus[0]->menu()->actions().last()->trigger();
        QCOMPARE(quit.size(), 1);
    }

    // A build without a feed gets its updates from the system's packages: the menus offer no
    // check. With one, the item follows whether a check can start.
    void theUpdatesItemOnlyWithAFeed_data() {
        QTest::addColumn<QUrl>("feed");
        QTest::newRow("no feed") << QUrl();
        QTest::newRow("a feed") << QUrl("https://updates.velquin.example/releases.xml");
    }
    void theUpdatesItemOnlyWithAFeed() {
        QFETCH(QUrl, feed);
        QTemporaryDir dir;
        QSettings store(dir.filePath("s.conf"), QSettings::IniFormat);
        // Each object here holds on to the ones declared before it, so the order also makes them
        // go in the right order at the end.
        UpdateChecker checker(feed, "0.1.0", store);
        Notifier notifier(desktop_->notifications);
        Updates updates(checker, notifier, desktop_->opener);
        MenuCommands commands(
            updates, [] {}, [] {});
        QMenu menu;
        QAction* item = commands.add(&menu, MenuCommands::Command::updates);
        QCOMPARE(item->isVisible(), !feed.isEmpty());
        // Updates is never started here, so canCheck() is false in both rows: with a feed the item
        // shows but is disabled.
        QCOMPARE(item->isEnabled(), updates.canCheck());
    }

    void theHistorySubmenuFollowsTheHistory() {
        ClipboardHistory& history = launcher_->history();
        QCOMPARE(titlesOf(historyMenu()), QStringList({text("menu.history.empty")}));
        // The placeholder for an empty history tells something but cannot be chosen.
        QVERIFY(!historyMenu()->actions().first()->isEnabled());

        QMenu* const exported = menu();
        // The QPointer turns null when the action is deleted. That separates the two steps below:
        // out of the submenu at once, deleted only later, so an action is not destroyed while
        // still in use.
        QPointer<QAction> before = historyMenu()->actions().first();
        const QString large = QString(300000, 'y');
        history.record(large);
        history.record("ab\r\nba");
        // The same menu with items all new: the old ones go once the event loop is back.
        QCOMPARE(menu(), exported);
        QVERIFY(!historyMenu()->actions().contains(before.data()));
        WAIT_VERIFY(before.isNull(), 1000);
        QCOMPARE(titlesOf(historyMenu()),
                 QStringList({"ab" + QString(QChar(0x23CE)) + "ba",
                              QString(40, 'y') + QChar(0x2026), "-", text("menu.history.clear")}));
        const QList<QAction*> entries = historyMenu()->actions();
        // The entry has 300000 characters, but its tool tip is cut to a fixed length.
        QCOMPARE(entries[1]->toolTip().size(), StatusMenu::historyToolTipLength);
        QVERIFY(!entries[0]->icon().isNull());

        // Choosing an entry types its whole text, after the menu's delay.
        history.record("ab");
        desktop_->settings->setTypingDelay(TypingDelay::immediate);
        historyMenu()->actions()[0]->trigger();
        WAIT_COMPARE(desktop_->injector.ends, 1, 5000);
        // A press and a release for each letter, 38 for a and 56 for b: the entry's text, not its
        // neighbours'.
        QCOMPARE(desktop_->injector.recorded(),
                 QStringList({"down 38", "up 38", "down 56", "up 56"}));
        // Even with the immediate typing delay the first sleep is 0.3, the menu's own wait.
        QCOMPARE(desktop_->clock.sleeps.first(), 0.3);

        historyMenu()->actions().last()->trigger();
        QVERIFY(history.items().isEmpty());
        QCOMPARE(titlesOf(historyMenu()), QStringList({text("menu.history.empty")}));
    }

    // A desktop that prefers dark, with Qt's light palette (no Qt theme of its own): the menu
    // is drawn dark, and the header's name and state read on it.
    void theHeaderReadsUnderEitherPreference_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void theHeaderReadsUnderEitherPreference() {
        QFETCH(bool, dark);
        const QPalette original = QGuiApplication::palette();
        // The test needs a light palette to begin with; from a dark one the dark row would prove
        // nothing.
        QVERIFY(original.color(QPalette::Window).lightness() >= 128);
        FixedScheme scheme;
        scheme.chosen = dark ? ColorScheme::Preference::dark : ColorScheme::Preference::light;
        Appearance& appearance = Appearance::shared();
        appearance.follow(&scheme);
        appearance.applyToApplication();
        // Appearance is shared by the whole process and keeps a pointer to the local `scheme`. The
        // guard also runs when a check fails and returns early, and before `scheme` is gone, as it
        // was made after it.
        const auto restore = qScopeGuard([&] {
            appearance.applyToApplication(false);
            appearance.follow(nullptr);
            QGuiApplication::setPalette(original);
        });
        QCOMPARE(appearance.isDark(), dark);

        menu()->popup(QPoint(40, 40));
        // The header has its final size and place only once the menu is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        const auto* header = menu()->findChild<MenuHeaderView*>();
        QVERIFY(header);
        const QImage image = menu()->grab().toImage();
        menu()->hide();
        // The menu's own background, beside the header's icon.
        const QPoint beside = header->mapTo(menu(), QPoint(4, header->height() / 2));
        // The point is in logical units, the image in device pixels: at a ratio of 2, x = 4 is
        // read at pixel 8.
        const QColor background = image.pixelColor(beside * image.devicePixelRatio());
        for (const QColor& text : {appearance.primary(), appearance.secondary()}) {
            const double ratio = contrastRatio(over(text, background), background);
            // The colours may be translucent, so each is first laid over the background. 4.5 is
            // the least contrast WCAG asks for normal text.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QString("%1 on %2: %3:1")
                                    .arg(text.name(QColor::HexArgb), background.name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }

    void readinessShowsOnTheHeader() {
        desktop_->session.input = false;
        Readiness& readiness = launcher_->readiness();
        readiness.refresh();
        QVERIFY(!readiness.ready());
        QCOMPARE(menu()->actions().first()->text(), text("menu.header.needsAccess"));
        // Not ready: readiness may come, so it is looked at.
        QVERIFY(readiness.isWatching());

        desktop_->session.input = true;
        // Counted beforehand, so that the rise proves a new look at the session and not an answer
        // remembered from the last one.
        const int checks = desktop_->session.inputChecks;
        emit menu()->aboutToShow(); // opening the menu looks again
        QVERIFY(desktop_->session.inputChecks > checks);
        QVERIFY(readiness.ready());
        QCOMPARE(menu()->actions().first()->text(), text("menu.header.ready"));
        // Ready on X11 stays ready: nothing more runs.
        QVERIFY(!readiness.isWatching());
    }
};

QTEST_MAIN(StatusMenuTest)
#include "StatusMenuTest.moc"
