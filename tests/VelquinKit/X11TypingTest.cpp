// The X11 typing adapters against the test run's real X server.

#include "ReceiverWindow.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "XServers.h"
#include "platform/Clock.h"
#include "typing/KeyboardTyper.h"
#include "typing/KeycodeMapper.h"
#include "x11/X11EscapeMonitor.h"
#include "x11/X11HotkeyService.h"
#include "x11/X11KeyInjector.h"
#include "x11/X11KeyboardLayout.h"
#include "x11/X11ReceiverPing.h"
#include "x11/X11SpareKeyBinder.h"
#include "x11/X11SpareKeys.h"
#include "x11/XcbXkb.h"
#include "xkb/XkbKeymap.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-x11.h>

using namespace velquin;

namespace {

constexpr xcb_keycode_t controlKey = 37, altKey = 64, escapeKey = 9, vKey = 55;

/// The test's own connection, for pressing keys and looking at the server's state.
class TestDisplay {
public:
    TestDisplay() : connection_(xcb::connect()) {
        xkb_x11_setup_xkb_extension(get(), 1, 0, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr,
                                    nullptr, nullptr, nullptr);
    }
    xcb_connection_t* get() const { return connection_.get(); }
    void key(xcb_keycode_t code, bool press) {
        xcb_test_fake_input(get(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                            XCB_NONE, 0, 0, 0);
        xcb::sync(get());
    }
    void tap(QList<xcb_keycode_t> chord) {
        for (auto code : chord)
            key(code, true);
        for (auto it = chord.crbegin(); it != chord.crend(); ++it)
            key(*it, false);
    }
    std::uint8_t lockedMods() {
        xcb::Reply<xcb_xkb_get_state_reply_t> state(xcb_xkb_get_state_reply(
            get(), xcb_xkb_get_state(get(), XCB_XKB_ID_USE_CORE_KBD), nullptr));
        return state ? state->lockedMods : 0;
    }
    void setCapsLock(bool on) {
        xcb_xkb_latch_lock_state(get(), XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                                 on ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0);
        xcb::sync(get());
    }
    /// A window of the test's own that takes the keyboard focus and keeps the key events it gets.
    void focusOwnWindow() {
        xcb_connection_t* c = get();
        window_ = xcb_generate_id(c);
        const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, xcb::screen(c)->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        xcb_map_window(c, window_);
        xcb::sync(c);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb::sync(c);
    }
    /// The key events the window got up to now, as "press 38" or "release 38 +control": after a
    /// round trip on the sender's connection, a round trip here is a firm barrier.
    QStringList receivedKeys() {
        xcb::sync(get());
        while (xcb_generic_event_t* event = xcb_poll_for_event(get())) {
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
                const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                if (key->event == window_)
                    received_ << QStringLiteral("%1 %2%3")
                                     .arg(type == XCB_KEY_PRESS ? "press" : "release")
                                     .arg(key->detail)
                                     .arg(key->state & XCB_MOD_MASK_CONTROL ? " +control" : "");
            }
            std::free(event);
        }
        return received_;
    }
    /// Every key's symbol on its first level, to compare keymaps.
    QList<xkb_keysym_t> baseSyms() {
        QList<xkb_keysym_t> syms;
        const auto keymap = XkbKeymap::fromServer(get());
        for (std::uint16_t code : keymap->keyCodes())
            syms << keymap->baseSym(code);
        return syms;
    }

private:
    xcb::Connection connection_;
    xcb_window_t window_ = 0;
    QStringList received_;
};

const QList<KeyEvent> keyA{{38, true, {}}, {38, false, {}}};

} // namespace

class X11TypingTest : public QObject {
    Q_OBJECT

    X11SpareKeys spareKeys_;

    static std::shared_ptr<const XkbKeymap> keymapOf(X11KeyboardLayout& layout) {
        return std::static_pointer_cast<const XkbKeymap>(layout.current());
    }

private slots:
    void initTestCase() {
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));
        QVERIFY(TestDisplay().get());
    }
    void cleanupTestCase() { testing::run("setxkbmap", {"-layout", "us"}); }

    void theLayoutFollowsASwitch() {
        X11KeyboardLayout layout(spareKeys_);
        QVERIFY(layout.connected());
        int changes = 0;
        connect(&layout, &KeyboardLayout::changed, this, [&] { ++changes; });
        QCOMPARE(keymapOf(layout)->baseSym(24), xkb_keysym_t(XKB_KEY_q));
        QVERIFY(testing::run("setxkbmap", {"-layout", "fr"}));
        WAIT_VERIFY(changes > 0, 5000);
        QCOMPARE(keymapOf(layout)->baseSym(24), xkb_keysym_t(XKB_KEY_a));
        KeycodeMapper mapper(layout);
        QCOMPARE(mapper.stroke("é"), (KeyStroke{11, {}}));
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));
        WAIT_COMPARE(mapper.stroke("é"), std::nullopt, 5000);
    }

    void temporaryBindingsAreNoLayoutChange() {
        TestDisplay display;
        const QList<xkb_keysym_t> before = display.baseSyms();
        X11KeyboardLayout layout(spareKeys_);
        layout.current();
        int changes = 0;
        connect(&layout, &KeyboardLayout::changed, this, [&] { ++changes; });

        X11KeyInjector injector(spareKeys_);
        QVERIFY(injector.begin());
        int progress = 0;
        QCOMPARE(injector.postText("é", progress), KeyInjector::Delivery::sent);
        progress = 0;
        QCOMPARE(injector.postText(QString::fromUtf8("😀"), progress), KeyInjector::Delivery::sent);
        QCOMPARE(progress, 1);
        const QList<std::uint16_t> bound = injector.boundKeyCodes();
        QCOMPARE(bound.size(), 2);
        for (std::uint16_t code : bound)
            QVERIFY(spareKeys_.snapshot().contains(code));
        // While bound, the key produces its character with no modifier.
        const auto during = XkbKeymap::fromServer(display.get());
        QCOMPARE(during->baseSym(bound.first()), xkb_keysym_t(XKB_KEY_eacute));
        injector.end();

        QCOMPARE(display.baseSyms(), before);
        // Every mapping event has reached the layout once a round trip on its connection is done;
        // let the event loop hand them over.
        layout.current();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(changes, 0);
    }

    void charactersAreBoundToTheirUnicodeKeysyms_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<std::uint32_t>("keySym");
        QTest::newRow("Latin-1 is its code point") << "é" << std::uint32_t(0xE9);
        QTest::newRow("per mille, not its legacy keysym") << "‰" << std::uint32_t(0x1002030);
        QTest::newRow("euro") << "€" << std::uint32_t(0x10020AC);
        QTest::newRow("outside the BMP") << QString::fromUtf8("😀") << std::uint32_t(0x101F600);
    }
    void charactersAreBoundToTheirUnicodeKeysyms() {
        QFETCH(QString, character);
        QFETCH(std::uint32_t, keySym);
        QCOMPARE(X11SpareKeyBinder::keySymOf(character.toUcs4().first()), keySym);
    }

    void manyCharactersShareTheSpareKeys() {
        TestDisplay display;
        const QList<xkb_keysym_t> before = display.baseSyms();
        const int spare = int(XkbKeymap::fromServer(display.get())->spareKeyCodes().size());
        QTemporaryDir dir;
        testing::ReceiverWindow receiver(dir.filePath("received.txt"), {});
        QVERIFY(receiver.ready());
        X11KeyInjector injector(spareKeys_);
        QVERIFY(injector.begin());
        // More characters than there are spare keys, each coming back later: keys are rebound,
        // and a key rebound before the window read it would show as a wrong character.
        QString expected;
        QStringList characters;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < spare + 5; ++i)
                characters << QString(QChar(0x3041 + (i * 7 + round) % (spare + 5)));
        }
        injector.prepareText(characters);
        for (const QString& character : std::as_const(characters)) {
            int progress = 0;
            QCOMPARE(injector.postText(character, progress), KeyInjector::Delivery::sent);
            expected += character;
        }
        QVERIFY(injector.boundKeyCodes().size() <= spare);
        injector.end();
        QCOMPARE(display.baseSyms(), before);
        WAIT_VERIFY2(receiver.text() == expected,
                     qPrintable(testing::textDifference(receiver.text(), expected)), 20000);
    }

    void theSpareKeyToBindAgain_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("reused");
        QTest::newRow("the second character comes again last") << "あいうあい" << -1 << 1;
        QTest::newRow("the first character comes again last") << "あいういあ" << -1 << 0;
        QTest::newRow("neither comes again: the one pressed earlier") << "あいう" << -1 << 0;
        QTest::newRow("one the receiver has not read is passed over") << "あいうあい" << 1 << 0;
    }
    void theSpareKeyToBindAgain() {
        // Two spare keys for three characters: the third takes the key of one of the first two.
        QFETCH(QString, text);
        QFETCH(int, unread);
        QFETCH(int, reused);
        TestDisplay display;
        display.focusOwnWindow(); // a receiver without pings: a press is read once it settled
        xcb_connection_t* c = display.get();
        const xcb_window_t root = xcb::screen(c)->root;
        const QList<xkb_keysym_t> before = display.baseSyms();
        const QList<std::uint16_t> spare = XkbKeymap::fromServer(c)->spareKeyCodes();
        QVERIFY(spare.size() >= 2);
        {
            X11ReceiverPing receiver;
            X11SpareKeyBinder binder(spareKeys_, receiver);
            receiver.begin(c, root);
            binder.begin(c, root, spare.mid(0, 2));
            const double now = monotonicSeconds();
            const auto putBack = qScopeGuard([&] {
                binder.end(now - 60);
                receiver.end();
            });
            QStringList characters;
            for (QChar character : std::as_const(text))
                characters << QString(character);
            binder.prepare(characters);
            // The first two are pressed long ago, in order, but for one the receiver has not read.
            QList<std::uint16_t> keys;
            for (int i = 0; i < 2; ++i) {
                const auto key = binder.keyFor(X11SpareKeyBinder::keySymOf(text[i].unicode()));
                QVERIFY(key);
                keys << key->keyCode;
                binder.pressed(*key, i == unread ? now + 60 : now - 60 + i);
            }
            QCOMPARE_NE(keys[0], keys[1]);
            const auto third = binder.keyFor(X11SpareKeyBinder::keySymOf(text[2].unicode()));
            QVERIFY(third);
            QCOMPARE(third->keyCode, keys[reused]);
        }
        QCOMPARE(display.baseSyms(), before);
    }

    // Without a spare key code, the characters the layout lacks could not be typed: they are
    // known before the first key, and the run refused for them.
    void withoutSpareKeysTheCharactersTheLayoutLacksAreKnownFirst() {
        TestDisplay display;
        const auto keymap = XkbKeymap::fromServer(display.get());
        const QList<std::uint16_t> spare = keymap->spareKeyCodes();
        QVERIFY(!spare.isEmpty());
        const auto fill = [&](xcb_keysym_t sym) {
            for (std::uint16_t code : spare) {
                const xcb_keysym_t syms[] = {sym, sym};
                xcb_change_keyboard_mapping(display.get(), 1, xcb_keycode_t(code), 2, syms);
            }
            xcb::sync(display.get());
        };
        fill(XKB_KEY_F35);
        const QList<xkb_keysym_t> before = display.baseSyms();
        X11KeyInjector injector(spareKeys_);
        QVERIFY(!injector.typesAnyCharacter());
        {
            X11KeyboardLayout layout(spareKeys_);
            KeycodeMapper mapper(layout);
            fakes::FakeKeyMonitor monitor;
            SystemClock clock;
            KeyboardTyper typer(mapper, injector, monitor, clock);
            QCOMPARE(typer.lacking("a é b € c Ω d é"), QString("é€Ω"));
            QCOMPARE(typer.lacking("plain text\n\tand tabs"), QString());
        }
        QVERIFY(injector.begin());
        int progress = 0;
        // Passed over: nothing is sent, and the character counts as done.
        QCOMPARE(injector.postText("é", progress), KeyInjector::Delivery::sent);
        QCOMPARE(progress, 1);
        QVERIFY(injector.boundKeyCodes().isEmpty());
        QCOMPARE(injector.postKeys(keyA), KeyInjector::Delivery::sent);
        injector.end();
        QCOMPARE(display.baseSyms(), before);
        fill(XKB_KEY_NoSymbol);
        QVERIFY(injector.typesAnyCharacter());
    }

    void capsLockIsOffDuringARunAndBackAfter() {
        TestDisplay display;
        display.setCapsLock(true);
        X11KeyInjector injector(spareKeys_);
        QVERIFY(injector.begin());
        QCOMPARE(display.lockedMods() & XCB_MOD_MASK_LOCK, 0);
        injector.end();
        QCOMPARE(display.lockedMods() & XCB_MOD_MASK_LOCK, XCB_MOD_MASK_LOCK);
        display.setCapsLock(false);
    }

    void aKeyHeldByAnotherClientHoldsTheStrokeBack_data() {
        QTest::addColumn<xcb_keycode_t>("heldKey");
        QTest::newRow("Control") << controlKey;
        QTest::newRow("a plain key (a shortcut's V)") << vKey;
    }
    void aKeyHeldByAnotherClientHoldsTheStrokeBack() {
        QFETCH(xcb_keycode_t, heldKey);
        TestDisplay display;
        display.focusOwnWindow();
        TestDisplay other;
        X11KeyInjector injector(spareKeys_);
        QVERIFY(injector.begin());
        // Whatever happens below, no key stays down for the tests that follow.
        const auto released = qScopeGuard([&] {
            other.key(heldKey, false);
            other.key(controlKey, false);
        });
        // What the injector typed: everything but the held keys.
        const auto typed = [&] {
            return display.receivedKeys().filter(QRegularExpression("^\\w+ (?!37\\b|55\\b)"));
        };
        other.key(heldKey, true);
        QCOMPARE(injector.postKeys(keyA), KeyInjector::Delivery::held);
        // Nothing went out: after a round trip of the injector's (its next look), nothing came.
        QCOMPARE(injector.postKeys(keyA), KeyInjector::Delivery::held);
        QCOMPARE(typed(), QStringList());
        other.key(heldKey, false);
        QCOMPARE(injector.postKeys(keyA), KeyInjector::Delivery::sent);
        QCOMPARE(injector.postKeys({}), KeyInjector::Delivery::sent); // a round trip
        QCOMPARE(typed(), QStringList({"press 38", "release 38"}));
        // Characters bound to a spare key wait the same way, and go on where they stopped.
        other.key(controlKey, true);
        int progress = 0;
        QCOMPARE(injector.postText("é", progress), KeyInjector::Delivery::held);
        QCOMPARE(progress, 0);
        QCOMPARE(typed().size(), 2);
        other.key(controlKey, false);
        QCOMPARE(injector.postText("é", progress), KeyInjector::Delivery::sent);
        QCOMPARE(progress, 1);
        QCOMPARE(injector.postKeys({}), KeyInjector::Delivery::sent);
        QCOMPARE(typed().size(), 4);
        injector.end();
    }

    void keysBoundByAProgramThatDiedArePutBack() {
        TestDisplay display;
        xcb_connection_t* c = display.get();
        const auto keymap = XkbKeymap::fromServer(c);
        const QList<std::uint16_t> spare = keymap->spareKeyCodes();
        QVERIFY(spare.size() >= 2);
        // As a typing run leaves them when its program is killed: two keys bound and listed,
        // one of which the layout has given another meaning since.
        const xcb_keysym_t eacute[] = {XKB_KEY_eacute, XKB_KEY_eacute};
        xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(spare[0]), 2, eacute);
        const xcb_keysym_t since[] = {XKB_KEY_F30, XKB_KEY_NoSymbol};
        xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(spare[1]), 2, since);
        const std::uint32_t listed[] = {spare[0], XKB_KEY_eacute, spare[1], XKB_KEY_ntilde};
        const xcb_atom_t atom = xcb::atom(c, X11SpareKeyBinder::bindingsProperty);
        QVERIFY(atom != XCB_ATOM_NONE);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb::screen(c)->root, atom, XCB_ATOM_INTEGER,
                            32, 4, listed);
        xcb::sync(c);

        QCOMPARE(X11SpareKeyBinder::restoreLeftoverBindings(c), 1);
        const auto after = XkbKeymap::fromServer(c);
        QVERIFY(after->spareKeyCodes().contains(spare[0]));
        QCOMPARE(after->baseSym(spare[1]), xkb_keysym_t(XKB_KEY_F30));
        QCOMPARE(X11SpareKeyBinder::restoreLeftoverBindings(c), 0); // the list is gone
        const xcb_keysym_t none[] = {XKB_KEY_NoSymbol, XKB_KEY_NoSymbol};
        xcb_change_keyboard_mapping(c, 1, xcb_keycode_t(spare[1]), 2, none);
        xcb::sync(c);
    }

    void whileBoundTheKeysAreListedOnTheRootWindow() {
        TestDisplay display;
        const QList<xkb_keysym_t> before = display.baseSyms();
        {
            X11KeyInjector injector(spareKeys_);
            QVERIFY(injector.begin());
            int progress = 0;
            QCOMPARE(injector.postText("ñ", progress), KeyInjector::Delivery::sent);
            QCOMPARE(injector.boundKeyCodes().size(), 1);
            // A program that dies here leaves the key to the next start, which puts it back.
            TestDisplay next;
            QCOMPARE(X11SpareKeyBinder::restoreLeftoverBindings(next.get()), 1);
            QCOMPARE(next.baseSyms(), before);
            injector.end();
        }
        QCOMPARE(display.baseSyms(), before);
    }

    void theShortcutIsGrabbedAndReported() {
        TestDisplay display;
        X11KeyboardLayout layout(spareKeys_);
        X11HotkeyService service(layout);
        QList<HotkeyId> presses;
        service.setHandler([&](HotkeyId id) {
            presses << id;
            return true;
        });
        const auto registration =
            service.registerHotkey({U'v', Modifier::control | Modifier::alt}, HotkeyId{1});
        QVERIFY(registration != 0);
        display.tap({controlKey, altKey, vKey});
        WAIT_COMPARE(presses, QList<HotkeyId>({HotkeyId{1}}), 5000);
        // Caps Lock on does not hide the shortcut.
        display.setCapsLock(true);
        display.tap({controlKey, altKey, vKey});
        WAIT_COMPARE(presses.size(), 2, 5000);
        display.setCapsLock(false);
        service.unregisterHotkey(registration);
        // Ungrabbed: the shortcut now goes to the focused window like any key.
        display.focusOwnWindow();
        display.tap({controlKey, altKey, vKey});
        QCOMPARE(display.receivedKeys().filter(" 55").size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(presses.size(), 2);
    }

    void aShortcutDoesNotFreezeTheKeyboardWhileVelquinIsBusy() {
        TestDisplay display;
        X11KeyboardLayout layout(spareKeys_);
        X11HotkeyService service(layout);
        int presses = 0;
        service.setHandler([&](HotkeyId) {
            ++presses;
            return true;
        });
        QVERIFY(service.registerHotkey({U'v', Modifier::control | Modifier::alt}, HotkeyId{1}) !=
                0);
        display.focusOwnWindow();
        // Velquin's main thread does not get to read the press (no event loop runs here): the
        // keys typed next still reach the focused window at once.
        display.tap({controlKey, altKey, vKey});
        display.tap({38});
        QCOMPARE(display.receivedKeys().filter(" 38"), QStringList({"press 38", "release 38"}));
        WAIT_COMPARE(presses, 1, 5000);
    }

    void aShortcutHeldByAnotherProgramIsRefused() {
        TestDisplay other;
        xcb_screen_t* screen = xcb::screen(other.get());
        xcb_grab_key(other.get(), 0, screen->root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, 54,
                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb::sync(other.get());
        X11KeyboardLayout layout(spareKeys_);
        X11HotkeyService service(layout);
        QCOMPARE(service.registerHotkey({U'c', Modifier::control | Modifier::alt}, HotkeyId{2}),
                 HotkeyService::Registration(0));
    }

    void escapeIsSeenWhereverTheFocusIs() {
        TestDisplay display;
        X11KeyboardLayout layout(spareKeys_);
        X11EscapeMonitor monitor(layout);
        std::atomic<int> escapes = 0;
        monitor.start([&] { ++escapes; });
        display.tap({38});
        display.tap({escapeKey});
        WAIT_COMPARE(escapes.load(), 1, 5000);
        monitor.stop();
        display.tap({escapeKey});
        xcb::sync(display.get());
        QCoreApplication::processEvents();
        QCOMPARE(escapes.load(), 1);
    }

    void escapeIsSeenWhileTheMainThreadIsBusy() {
        // Whatever holds the main thread (a clipboard owner that takes its time, a long layout),
        // Escape still stops a run.
        TestDisplay display;
        X11KeyboardLayout layout(spareKeys_);
        X11EscapeMonitor monitor(layout);
        std::atomic<int> escapes = 0;
        monitor.start([&] { ++escapes; });
        display.tap({escapeKey});
        // This thread never goes back to its event loop meanwhile.
        const QDeadlineTimer deadline(5000);
        while (escapes == 0 && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(escapes.load(), 1);
        monitor.stop();
    }

    void anEscapeRightAfterTheStartIsSeen() {
        // The server is busy with another client (here: one that grabbed it) when the run starts:
        // `start` returns only once the server watches, so the first Escape after it counts.
        TestDisplay display;
        X11KeyboardLayout layout(spareKeys_);
        layout.current();
        X11EscapeMonitor monitor(layout);
        std::atomic<int> escapes = 0;
        xcb_grab_server(display.get());
        xcb::sync(display.get());
        std::thread release([&display] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            xcb_ungrab_server(display.get());
            xcb_flush(display.get());
        });
        monitor.start([&] { ++escapes; });
        display.tap({escapeKey});
        release.join();
        WAIT_COMPARE(escapes.load(), 1, 5000);
        monitor.stop();
    }

    void aServerThatGoesAwayEndsTheRun() {
        testing::ExtraXServer server;
        QVERIFY(server.started());
        testing::ScopedEnv env("DISPLAY", server.display());
        fakes::FakeLayoutSource source;
        source.set(38, KeyboardLayoutSource::ModifierState::none, "a");
        KeycodeMapper mapper(source);
        X11KeyInjector injector(spareKeys_);
        fakes::FakeKeyMonitor monitor;
        SystemClock clock;
        KeyboardTyper typer(mapper, injector, monitor, clock);
        std::optional<KeyboardTyper::Outcome> outcome;
        QVERIFY(typer.type(QString(5000, QChar('a')), TypingSpeed::fast, 0.05,
                           [&](KeyboardTyper::Outcome o) { outcome = o; }));
        WAIT_VERIFY(injector.alive() && typer.isTyping(), 5000);
        server.stop();
        WAIT_VERIFY(outcome.has_value(), 10000);
        // Gone before the first key or during the run, depending on the moment: said either way.
        QVERIFY2(*outcome == KeyboardTyper::Outcome::lost ||
                     *outcome == KeyboardTyper::Outcome::notStarted,
                 qPrintable(QString::number(int(*outcome))));
    }
};

QTEST_GUILESS_MAIN(X11TypingTest)
#include "X11TypingTest.moc"
