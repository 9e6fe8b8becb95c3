/*
 * Runs a MenuBarController against fakes and checks what reaches the pasteboard, the injected
 * keys, the notifications, the alerts and the menus. Before each test, init() builds the chain of
 * settings, permissions, notifier, mapper, typer and hotkeys, and hands it to the controller;
 * cleanup() takes down its typing end first. A typing request returns before the typing is done,
 * so tests wait for idle() before they read the recorded keys and sleeps. The capture tests put a
 * second controller with a capturer and a history on the same fixture, so its results show in the
 * shared pasteboard and notification center.
 */
#include "commands/MenuBarController.h"
#include "AlertAnswer.h"
#include "CaptureFakes.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "commands/Notifier.h"
#include "history/ClipboardHistory.h"
#include "hotkeys/HotkeyManager.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"
#include "settings/Settings.h"
#include "typing/KeycodeMapper.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidgetAction>
#include <QtTest>

using namespace velquin;
using State = KeyboardLayoutSource::ModifierState;
using Notification = QPair<QString, QString>;

class MenuBarControllerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The fakes held by value are declared before the objects that use them, so they are destroyed
    // after them. One fixture object serves all tests: init() resets session_, center_, opener_
    // and pasteboard_, while the other value fakes carry their state over.
    fakes::FakeLoginItems loginItems_;
    fakes::FakeTaskbarPresence presence_;
    fakes::FakeSessionAccess session_;
    fakes::FakeUrlOpener opener_;
    fakes::FakeNotificationCenter center_;
    fakes::FakePasteboard pasteboard_;
    fakes::FakeLayoutSource layout_;
    fakes::FakeKeyMonitor monitor_;
    fakes::FakeHotkeyService hotkeyService_;
    // Rebuilt for each test, so the recorded keys and the begins count start from nothing.
    std::unique_ptr<fakes::FakeKeyInjector> injector_;
    std::unique_ptr<fakes::FakeClock> clock_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Permissions> permissions_;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<KeycodeMapper> mapper_;
    std::unique_ptr<KeyboardTyper> typer_;
    std::unique_ptr<HotkeyManager> hotkeys_;
    // Declared last and so destroyed first, ahead of the typer, settings and notifier it was
    // given.
    std::unique_ptr<MenuBarController> controller_;

    // Says that the typer has stopped, not that the outcome has been announced: the cancelled
    // notification may still be on its way, so that test waits for it separately.
    bool idle() const { return !typer_->isTyping(); }

private slots:
    void initTestCase() {
        // Expected strings are looked up with text(), so the language has to be fixed before any
        // controller builds its menus.
        installInterfaceLanguage("en");
        // The two keys the tests count on: "ab" is typed as down 38, up 38, down 56, up 56. Set
        // once, because init() leaves layout_ alone.
        layout_.set(38, State::none, "a").set(56, State::none, "b");
    }

    void init() {
        // Assigning a fresh value keeps the fake at the same address, and takes back access flags
        // that an earlier test switched off.
        session_ = {};
        center_.clear();
        opener_ = {};
        pasteboard_ = {};
        // Replacing the injector and the clock here relies on cleanup() having destroyed the typer
        // that was using the previous ones.
        injector_ = std::make_unique<fakes::FakeKeyInjector>();
        clock_ = std::make_unique<fakes::FakeClock>();
        auto store = std::make_unique<QSettings>(dir_.filePath("s.conf"), QSettings::IniFormat);
        // dir_ lives as long as the fixture, so s.conf still holds what an earlier test saved.
        // Clearing it gives each test the default settings.
        store->clear();
        settings_ = std::make_unique<Settings>(std::move(store), loginItems_, presence_);
        // The two help addresses differ so that a test can tell which permission the user was sent
        // to: #typing for input access, #screen for screen access.
        permissions_ = std::make_unique<Permissions>(session_, opener_, QUrl("file:///help#typing"),
                                                     QUrl("file:///help#screen"));
        notifier_ = std::make_unique<Notifier>(center_);
        // An unauthorized notifier drops what it is given, and the tests that look at
        // center_.delivered would find nothing.
        notifier_->setAuthorized(true);
        mapper_ = std::make_unique<KeycodeMapper>(layout_);
        typer_ = std::make_unique<KeyboardTyper>(*mapper_, *injector_, monitor_, *clock_);
        hotkeys_ = std::make_unique<HotkeyManager>(hotkeyService_, 0x564C514E);
        // Capturer and history are left out of the services here. Tests that need them build
        // another controller.
        controller_ = std::make_unique<MenuBarController>(
            *settings_, *typer_, hotkeys_.get(),
            MenuBarController::Services{*permissions_, *notifier_, pasteboard_});
    }

    // Goes from user to used: the controller first, then the hotkeys and the typer. The typer must
    // be gone before the next init() replaces the mapper, injector and clock it refers to.
    void cleanup() {
        controller_.reset();
        hotkeys_.reset();
        typer_.reset();
    }

    // A clipboard without text and one holding an empty string are different values of the
    // optional, but must end in the same notification.
    void nothingToType_data() {
        QTest::addColumn<std::optional<QString>>("clipboard");
        QTest::newRow("no text") << std::optional<QString>();
        QTest::newRow("empty text") << std::optional<QString>(QString());
    }
    void nothingToType() {
        QFETCH(std::optional<QString>, clipboard);
        pasteboard_.content = clipboard;
        controller_->typeClipboardFromMenu();
        // Compared without waiting, so the refusal has to be delivered before
        // typeClipboardFromMenu() returns.
        QCOMPARE(center_.delivered, QList<Notification>({{text("notify.nothingToType.title"),
                                                          text("notify.nothingToType.body")}}));
        QVERIFY(idle());
        // Zero begins shows that the injector was not even started, which is stronger than finding
        // no recorded keys.
        QCOMPARE(injector_->begins, 0);
    }

    // Guards against trimming the clipboard before the emptiness check: two spaces must be typed,
    // not reported as nothing to type.
    void spacesAreSomethingToType() {
        pasteboard_.content = "  ";
        controller_->typeClipboard(false);
        WAIT_VERIFY(idle(), 5000);
        QVERIFY(center_.delivered.isEmpty());
        // The fake layout has no key for a space, so each one goes out as a single text event; a
        // mapped letter would give two events, down and up.
        QCOMPARE(injector_->recorded().size(), 2); // two text events for the spaces
    }

    // The setting governs the menu path alone. The shortcut waits 0.3 seconds whatever is chosen,
    // and the menu's immediate choice comes to the same 0.3.
    void waitBeforeTyping_data() {
        QTest::addColumn<bool>("fromHotkey");
        QTest::addColumn<TypingDelay>("delay");
        QTest::addColumn<double>("wait");
        QTest::newRow("shortcut ignores three seconds") << true << TypingDelay::threeSeconds << 0.3;
        QTest::newRow("menu, three seconds") << false << TypingDelay::threeSeconds << 3.0;
        QTest::newRow("menu, one second") << false << TypingDelay::oneSecond << 1.0;
        QTest::newRow("menu, immediate is not zero") << false << TypingDelay::immediate << 0.3;
    }
    void waitBeforeTyping() {
        QFETCH(bool, fromHotkey);
        QFETCH(TypingDelay, delay);
        QFETCH(double, wait);
        settings_->setTypingDelay(delay);
        settings_->setTypingSpeed(TypingSpeed::slow);
        pasteboard_.content = "ab";
        controller_->typeClipboard(fromHotkey);
        WAIT_VERIFY(idle(), 5000);
        // First the wait before typing, then one pause of 0.06 for each of the two characters at
        // slow speed. The menu row with three seconds therefore gives 3.0, 0.06, 0.06.
        QCOMPARE(clock_->sleeps, QList<double>({wait, 0.06, 0.06}));
        QVERIFY(center_.delivered.isEmpty()); // a completed run says nothing
    }

    void aSecondRequestWhileTypingIsBusy() {
        std::atomic<bool> release{false};
        // Holds the first run inside its opening wait, so the typer is certain to be busy when the
        // second request comes. The flag is atomic because the hook may run on another thread than
        // the test.
        clock_->afterSleep = [&](double) {
            while (!release)
                QThread::msleep(1);
        };
        pasteboard_.content = "ab";
        controller_->typeClipboard(true);
        // Uses text that differs from the clipboard, so that typing it by mistake would show in
        // the recorded events.
        controller_->typeHistoryItem(QString("zz"));
        // The busy notification must already be there while the first run is still held, so the
        // second request is refused at once and not queued.
        QCOMPARE(center_.delivered,
                 QList<Notification>({{text("notify.busy.title"), text("notify.busy.body")}}));
        // Has to come before the wait for idle(), which would otherwise time out with the run
        // still held.
        release = true;
        WAIT_VERIFY(idle(), 5000);
        // Two mapped letters give four events. Had "zz" been typed as well, there would be more.
        QCOMPARE(injector_->recorded().size(), 4); // "ab" only
    }

    void escapeEndsInTheCancelledNotification() {
        // 0.3 is the shortcut's opening wait, so Escape arrives before the pauses between
        // characters begin.
        clock_->afterSleep = [this](double total) {
            if (total == 0.3)
                monitor_.pressEscape();
        };
        pasteboard_.content = "ab";
        controller_->typeClipboard(true);
        WAIT_VERIFY(idle(), 5000);
        // The notification may follow the end of typing, hence a second wait. Its body is empty;
        // the title says it all.
        WAIT_COMPARE(center_.delivered,
                     QList<Notification>({{text("notify.cancelled.title"), QString()}}), 5000);
    }

    void withoutInputAccessTheUserIsToldWhatToDo() {
        session_.input = false;
        fakes::ShownAlert shown;
        // The answer is arranged before the request, since the alert may open as soon as the event
        // loop runs. Button 0 is the first one, which opens the settings help.
        fakes::answerNextAlert(0, &shown);
        pasteboard_.content = "ab";
        controller_->typeClipboard(true);
        WAIT_COMPARE(shown.buttons, QStringList({text("alert.openSettings"), text("alert.cancel")}),
                     5000);
        QCOMPARE(shown.title, text("alert.accessibility.title"));
        QCOMPARE(shown.message, text("alert.accessibility.message"));
        // Choosing the first button opens the typing help, the first of the two addresses given to
        // Permissions, and not the screen one.
        WAIT_COMPARE(opener_.opened, QList<QUrl>({QUrl("file:///help#typing")}), 5000);
        // Missing access is found before the injector is started, so no part of the clipboard is
        // typed.
        QCOMPARE(injector_->begins, 0);
        QVERIFY(idle());
    }

    // The variant has to hold a string. 42 could be converted to one, so a check for
    // convertibility would type it; an invalid variant is ignored as well.
    void historyItemsTypeOnlyText() {
        controller_->typeHistoryItem(QVariant(42));
        controller_->typeHistoryItem(QVariant());
        QCOMPARE(injector_->begins, 0);
        controller_->typeHistoryItem(QString("ba"));
        WAIT_VERIFY(idle(), 5000);
        // "ba" reverses the usual order, which shows that the item's own text was typed: 56 is b
        // and 38 is a.
        QCOMPARE(injector_->recorded(), QStringList({"down 56", "up 56", "down 38", "up 38"}));
        QCOMPARE(clock_->sleeps.first(), 1.0); // the menu's delay (one second when unset)
    }

    void theShortcutTypesTheClipboardLater() {
        pasteboard_.content = "a";
        // Presses the shortcut through the fake service, so the path from registration to the
        // controller is covered too.
        QVERIFY(hotkeyService_.press(HotkeyManager::typeShortcut));
        QCOMPARE(injector_->begins, 0); // not inside the shortcut's own handling
        // One letter gives two events, down and up. Waiting for them lets the event loop run the
        // postponed request.
        WAIT_COMPARE(injector_->recorded().size(), 2, 5000);
        WAIT_VERIFY(idle(), 5000);
        // The 0.3 second wait shows that the request was treated as coming from the shortcut; the
        // unset menu delay would give 1.0.
        QCOMPARE(clock_->sleeps.first(), 0.3);
    }

public:
    // Capture: a controller whose capturer answers with the selected text it is given.
    struct Capturing {
        // Members are destroyed from the bottom up: controller, capturer and history go before the
        // fakes they were given.
        fakes::FakeSelectedTextReader reader;
        fakes::FakeRegionPicking picker;
        // Shared because the capturer's ports take shared pointers; the test keeps its own hold on
        // the same fakes and can set the recognizer's lines afterwards.
        std::shared_ptr<fakes::FakeScreenSource> screen =
            std::make_shared<fakes::FakeScreenSource>();
        std::shared_ptr<fakes::FakeRecognizer> recognizer =
            std::make_shared<fakes::FakeRecognizer>();
        std::unique_ptr<ClipboardHistory> history;
        std::unique_ptr<TextCapturer> capturer;
        std::unique_ptr<MenuBarController> controller;
    };
    // Builds a second controller on the test's own fixture, with a capturer and a history. Screen
    // access is off unless asked for, so by default only selected text can be captured.
    std::unique_ptr<Capturing> capturing(MenuBarControllerTest* test, bool screenReadable = false) {
        // Allocated first, because the capturer is given the address of reader. That address stays
        // valid when the pointer is returned to the test.
        auto c = std::make_unique<Capturing>();
        test->session_.screen = screenReadable;
        c->history = std::make_unique<ClipboardHistory>(test->pasteboard_, 10);
        c->capturer = std::make_unique<TextCapturer>(
            [] { return OCROptions(); }, [] { return std::optional<QString>(); }, &c->reader,
            TextCapturer::Ports{*test->permissions_, c->picker, c->screen, c->recognizer});
        // The fixture's controller was built on the same hotkey service. Emptying the fake's list
        // means that a later press has to find what was registered for the new controller.
        test->hotkeyService_.registered.clear();
        c->controller = std::make_unique<MenuBarController>(
            *test->settings_, *test->typer_, test->hotkeys_.get(),
            MenuBarController::Services{*test->permissions_, *test->notifier_, test->pasteboard_,
                                        c->capturer.get(), c->history.get()});
        return c;
    }

private slots:
    void captureResults_data() {
        using Result = TextCapturer::Result;
        // 59 letters with a combining accent take two UTF-16 units each, and the thumb with its
        // skin tone takes four. The first sixty characters as a reader sees them are thus 122
        // units, and a cut by units would split one.
        const QString longText = QString("e\u0301").repeated(59) + "\U0001F44D\U0001F3FD" +
                                 QString("tail that is not shown");
        QTest::addColumn<Result>("result");
        QTest::addColumn<std::optional<QString>>("clipboard");
        QTest::addColumn<QList<Notification>>("notifications");
        QTest::newRow("text") << Result::captured("two\nlines", TextCapturer::Source::ocr)
                              << std::optional<QString>("two\nlines")
                              << QList<Notification>{{text("notify.copied.title"), "two\nlines"}};
        // The notification body stops after the sixtieth character without an ellipsis, while the
        // clipboard receives the whole text.
        QTest::newRow("long text: sixty user-perceived characters")
            << Result::captured(longText, TextCapturer::Source::accessibility)
            << std::optional<QString>(longText)
            << QList<Notification>{{text("notify.copied.title"),
                                    QString("e\u0301").repeated(59) + "\U0001F44D\U0001F3FD"}};
        // Finding no text is announced but leaves the old clipboard in place. Cancelling leaves it
        // too, and says nothing.
        QTest::newRow("no text") << Result::of(Result::Kind::noText)
                                 << std::optional<QString>("old")
                                 << QList<Notification>{{text("notify.noText.title"), QString()}};
        QTest::newRow("cancelled") << Result::of(Result::Kind::cancelled)
                                   << std::optional<QString>("old") << QList<Notification>{};
    }
    void captureResults() {
        QFETCH(TextCapturer::Result, result);
        QFETCH(std::optional<QString>, clipboard);
        QFETCH(QList<Notification>, notifications);
        // Copied before the history is created, so "old" counts as content from earlier and must
        // not show up as an entry.
        pasteboard_.copy("old");
        auto c = capturing(this);
        c->controller->handleCaptureResult(result);
        QCOMPARE(pasteboard_.content, clipboard);
        QCOMPARE(center_.delivered, notifications);
        // A captured text is entered directly, without waiting for a poll; the other kinds add
        // nothing.
        const QStringList history = result.kind == TextCapturer::Result::Kind::text
                                        ? QStringList{result.text}
                                        : QStringList{};
        QCOMPARE(c->history->items(), history);
        // The next look at the clipboard finds the captured text already first.
        c->history->poll();
        // For captured text this rules out a duplicate entry. For the other rows it shows that
        // polling does not pick up the "old" that was there first.
        QCOMPARE(c->history->items(), history);
    }

    void withoutScreenAccessTheUserIsToldWhatToDo() {
        // The reader has no selection set and the screen is not readable, so the capture cannot go
        // on without asking for access.
        auto c = capturing(this);
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        c->controller->captureTextFromMenu();
        WAIT_COMPARE(shown.title, text("alert.screen.title"), 5000);
        QCOMPARE(shown.message, text("alert.screen.message"));
        WAIT_COMPARE(opener_.opened, QList<QUrl>({QUrl("file:///help#screen")}), 5000);
        // The alert is the only message; the failed capture is not also reported as a
        // notification.
        QVERIFY(center_.delivered.isEmpty());
    }

    void theCaptureShortcutCopiesTheSelection() {
        auto c = capturing(this);
        // The selection is enough by itself: screen access is off here, and the capture still
        // succeeds.
        c->reader.selection = "picked";
        QVERIFY(hotkeyService_.press(HotkeyManager::captureShortcut));
        QCOMPARE(pasteboard_.content, std::nullopt); // later, on the main loop
        WAIT_COMPARE(pasteboard_.content, std::optional<QString>("picked"), 5000);
        // The entry is there without a call to poll(), so capturing records it itself.
        QCOMPARE(c->history->items(), QStringList{"picked"});
    }

    void aResultAfterTheControllerIsGoneStillReachesTheClipboard() {
        // Screen access is on, so that the capture gets as far as the region picker.
        auto c = capturing(this, true);
        c->recognizer->lines = {{"read off the screen", {0.1, 0.1, 0.8, 0.3}}};
        pasteboard_.copy("old");
        // The controller is destroyed while the picker is open.
        c->controller->captureText();
        // The picker must be open before the controller goes, or the test would not cover a
        // capture already under way.
        QVERIFY(c->picker.open);
        // Destroys the controller alone. The capturer, the history and the notifier live on, and
        // the pending result has to reach the pasteboard without touching the controller.
        c->controller.reset();
        c->picker.pick();
        WAIT_COMPARE(pasteboard_.content, std::optional<QString>("read off the screen"), 10000);
        QCOMPARE(center_.delivered,
                 QList<Notification>({{text("notify.copied.title"), "read off the screen"}}));
    }

    // Titles are one line of at most 40 user-perceived characters, with an ellipsis added after
    // them when something is cut.
    void historyTitles_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        const QString ret = QString(QChar(0x23CE));
        const QString ellipsis = QString(QChar(0x2026));
        // Three emoji joined into one visible character. Counting code units would cut it long
        // before the fortieth repetition, and could break a sequence apart.
        const QString family = QString::fromUtf8("👨‍👩‍👧");
        const QString eAcute = QString::fromUtf8("e\xCC\x81"); // e + combining acute
        QTest::newRow("one line") << "hello"
                                  << "hello";
        // CRLF is one break and gives one return sign, not two.
        QTest::newRow("CRLF") << "one\r\ntwo"
                              << "one" + ret + "two";
        QTest::newRow("LF") << "one\ntwo"
                            << "one" + ret + "two";
        QTest::newRow("lone CR stays one line") << "one\rtwo"
                                                << "one" + ret + "two";
        // Read as LF, CRLF, LF, the four characters make three breaks and so three return signs.
        QTest::newRow("only line breaks") << "\n\r\n\n" << ret + ret + ret;
        QTest::newRow("paragraph separator") << QString("a") + QChar(0x2029) + "b"
                                             << "a" + ret + "b";
        QTest::newRow("tab") << "key\tvalue"
                             << "key value";
        // The escape character alone is dropped; the printable rest of the sequence, [31m, stays
        // in the title.
        QTest::newRow("other control characters") << "a\x1b[31mb"
                                                  << "a[31mb";
        // Exactly 40 characters fit and get no ellipsis. With 41, the first 40 stay and the
        // ellipsis is added, so the title is then 41 long.
        QTest::newRow("40 characters") << QString(40, 'x') << QString(40, 'x');
        QTest::newRow("41 characters") << QString(41, 'x') << QString(40, 'x') + ellipsis;
        QTest::newRow("41 emoji sequences")
            << family.repeated(41) << family.repeated(40) + ellipsis;
        QTest::newRow("combining marks") << eAcute.repeated(41) << eAcute.repeated(40) + ellipsis;
        QTest::newRow("right to left")
            << QString::fromUtf8("שלום עולם") << QString::fromUtf8("שלום עולם");
        // 39 letters and the break make 40, so y and z are cut. Counting CR and LF separately
        // would give 41 already at the break.
        QTest::newRow("break counts as one")
            << QString(39, 'x') + "\r\nyz" << QString(39, 'x') + ret + ellipsis;
    }
    void historyTitles() {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QCOMPARE(MenuBarController::historyTitle(entry), title);
    }

    void theStatusMenuInOrder() {
        QMenu* menu = controller_->statusMenu();
        QVERIFY(menu);
        QStringList titles;
        QStringList keys;
        for (QAction* action : menu->actions()) {
            // Separators are kept as "-", so a position in titles or keys is also the action's
            // index in the menu. The checks below rely on that.
            titles << (action->isSeparator() ? QString("-") : action->text());
            // Portable text keeps the expected shortcuts independent of platform and interface
            // language.
            keys << action->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(titles, QStringList({text("menu.header.ready"), "-", text("menu.type"),
                                      text("menu.capture"), "-", text("menu.history"), "-",
                                      text("menu.settings"), text("menu.updates"),
                                      text("menu.about"), "-", text("menu.quit")}));
        QCOMPARE(keys, QStringList({"", "", "Ctrl+Alt+V", "Ctrl+Alt+C", "", "", "", "Ctrl+,", "",
                                    "", "", "Ctrl+Q"}));
        const QList<QAction*> actions = menu->actions();
        QVERIFY(qobject_cast<QWidgetAction*>(actions[0]));
        QVERIFY(!actions[0]->isEnabled());
        QVERIFY(!actions[0]->icon().isNull()); // what a panel shows of the header
        // These are the indexes left after the header at 0 and the separators at 1, 4, 6 and 10.
        for (const int i : {2, 3, 5, 7, 8, 9, 11})
            QVERIFY2(!actions[i]->icon().isNull(), qPrintable(actions[i]->text()));
        QVERIFY(actions[2]->isEnabled());
        // Without a capturer, an update controller or an About window, those cannot act.
        QVERIFY(!actions[3]->isEnabled());
        QVERIFY(!actions[8]->isEnabled());
        QVERIFY(!actions[9]->isEnabled());

        // Quit is announced by a signal that the application acts on, so triggering it does not
        // end the test run.
        QSignalSpy quit(controller_.get(), &MenuBarController::quitRequested);
        actions[11]->trigger();
        QCOMPARE(quit.count(), 1);
    }

    // Without a global menu on the desktop the main menu is built but never drawn; its edit
    // commands act on the focused field.
    void theMainMenu() {
        QWidget window;
        auto* field = new QLineEdit("selected", &window);
        QMenuBar* bar = controller_->buildMainMenu(&window);
        QVERIFY(!bar->isNativeMenuBar());
        QVERIFY(bar->isHidden());
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QStringList application;
        for (QAction* action : menus[0]->menu()->actions())
            application << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(application, QStringList({text("menu.about"), "-", text("menu.settings"),
                                           text("menu.updates"), "-", text("menu.quit")}));
        QCOMPARE(menus[1]->text(), text("mainmenu.edit"));
        const QList<QAction*> edit = menus[1]->menu()->actions();
        QCOMPARE(edit.size(), 4);
        QCOMPARE(edit[3]->text(), text("mainmenu.selectAll"));

        window.show();
        field->setFocus();
        // The edit commands go to the focused field, and focus takes effect once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Triggered through the menu, not the field, to show that the command finds its target by
        // focus.
        edit[3]->trigger();
        QCOMPARE(field->selectedText(), QString("selected"));
        QSignalSpy quit(controller_.get(), &MenuBarController::quitRequested);
        menus[0]->menu()->actions().last()->trigger();
        QCOMPARE(quit.size(), 1);
    }

    void theHistorySubmenuFollowsTheHistory() {
        ClipboardHistory history(pasteboard_, 10);
        // A null hotkey manager is accepted; this controller works from its menus alone.
        controller_ = std::make_unique<MenuBarController>(
            *settings_, *typer_, nullptr,
            MenuBarController::Services{*permissions_, *notifier_, pasteboard_, nullptr, &history});
        // Looks the submenu up anew on each call, at index 5 of the status menu, so the checks do
        // not depend on an old pointer.
        const auto historyMenu = [&] { return controller_->statusMenu()->actions()[5]->menu(); };
        const auto titles = [&] {
            QStringList titles;
            for (QAction* action : historyMenu()->actions())
                titles << (action->isSeparator() ? QString("-") : action->text());
            return titles;
        };
        // An empty history shows one disabled placeholder, with no separator and no clear command.
        QCOMPARE(titles(), QStringList({text("menu.history.empty")}));
        QVERIFY(!historyMenu()->actions().first()->isEnabled());

        QMenu* const exported = controller_->statusMenu();
        // QPointer turns null when the action is deleted, which lets the test see the moment the
        // old item goes.
        QPointer<QAction> before = historyMenu()->actions().first();
        const QString large = QString(300000, 'y');
        history.record(large);
        history.record("ab\r\nba");
        // The same menu with items all new: the old ones go once the event loop is back.
        QCOMPARE(controller_->statusMenu(), exported);
        QVERIFY(!historyMenu()->actions().contains(before.data()));
        WAIT_VERIFY(before.isNull(), 1000);
        // Newest first: the two-line entry stands above the large one, whose title is cut to 40
        // characters and an ellipsis.
        QCOMPARE(titles(),
                 QStringList({"ab" + QString(QChar(0x23CE)) + "ba",
                              QString(40, 'y') + QChar(0x2026), "-", text("menu.history.clear")}));
        const QList<QAction*> entries = historyMenu()->actions();
        QCOMPARE(entries[0]->data().toString(), "ab\r\nba");
        // The action carries all 300000 characters. Title and tooltip are shortened for display
        // and must not be what gets typed.
        QCOMPARE(entries[1]->data().toString(), large);
        QCOMPARE(entries[1]->toolTip().size(), MenuBarController::historyToolTipLength);
        QVERIFY(!entries[0]->icon().isNull());

        // Choosing an entry types its whole text.
        history.record("ab");
        settings_->setTypingDelay(TypingDelay::immediate);
        // Recording "ab" rebuilt the items, so the actions are fetched again and the newest is at
        // index 0.
        historyMenu()->actions()[0]->trigger();
        WAIT_VERIFY(idle(), 5000);
        QCOMPARE(injector_->recorded(), QStringList({"down 38", "up 38", "down 56", "up 56"}));

        // The last item is the clear command. It empties the history itself, and the submenu falls
        // back to the placeholder.
        historyMenu()->actions().last()->trigger();
        QVERIFY(history.items().isEmpty());
        QCOMPARE(titles(), QStringList({text("menu.history.empty")}));
    }

    void readinessShowsOnTheHeader() {
        // Set before the controller is built, since the header already has to show the missing
        // access right after construction.
        session_.input = false;
        controller_ = std::make_unique<MenuBarController>(
            *settings_, *typer_, nullptr,
            MenuBarController::Services{*permissions_, *notifier_, pasteboard_});
        QCOMPARE(controller_->lastReady(), false);
        QCOMPARE(controller_->statusMenu()->actions().first()->text(),
                 text("menu.header.needsAccess"));
        // Not ready: readiness may come, so it is looked at.
        QVERIFY(controller_->isWatchingReadiness());

        session_.input = true;
        const int checks = session_.inputChecks;
        // Emitted by hand, so the check runs without a menu on screen.
        emit controller_->statusMenu()->aboutToShow(); // opening the menu looks again
        // The count has to rise, which shows that access was asked for again and not answered from
        // lastReady().
        QVERIFY(session_.inputChecks > checks);
        QCOMPARE(controller_->lastReady(), true);
        QCOMPARE(controller_->statusMenu()->actions().first()->text(), text("menu.header.ready"));
        // Ready on X11 stays ready: nothing more runs.
        QVERIFY(!controller_->isWatchingReadiness());
    }
};

// The test class is defined in a source file, so its moc output has to be included below it.
QTEST_MAIN(MenuBarControllerTest)
#include "MenuBarControllerTest.moc"
