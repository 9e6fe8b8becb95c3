// The X11 typing adapters against the test run's real X server.

#include "TypingFakes.h"
#include "XServers.h"
#include "typing/KeyboardTyper.h"
#include "typing/KeycodeMapper.h"
#include "x11/X11EscapeMonitor.h"
#include "x11/X11HotkeyService.h"
#include "x11/X11KeyInjector.h"
#include "x11/X11KeyboardLayout.h"
#include "x11/X11TemporaryKeys.h"
#include "x11/XcbXkb.h"
#include "x11/XkbKeymap.h"

#include <QtTest>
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
};

} // namespace

class X11TypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));
        QVERIFY(TestDisplay().get());
    }
    void cleanupTestCase() { testing::run("setxkbmap", {"-layout", "us"}); }

    void theLayoutFollowsASwitch() {
        X11KeyboardLayout layout;
        QVERIFY(layout.connected());
        int changes = 0;
        layout.setChangeHandler([&] { ++changes; });
        QCOMPARE(layout.currentKeymap()->baseSym(24), xkb_keysym_t(XKB_KEY_q));
        QVERIFY(testing::run("setxkbmap", {"-layout", "fr"}));
        QTRY_VERIFY(changes > 0);
        QCOMPARE(layout.currentKeymap()->baseSym(24), xkb_keysym_t(XKB_KEY_a));
        KeycodeMapper mapper(layout);
        QCOMPARE(mapper.stroke("é"), (KeyStroke{11, 0}));
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));
        QTRY_COMPARE(mapper.stroke("é"), std::nullopt);
        layout.setChangeHandler({});
    }

    void temporaryBindingsAreNoLayoutChange() {
        TestDisplay display;
        const QList<xkb_keysym_t> before = display.baseSyms();
        X11KeyboardLayout layout;
        layout.currentKeymap();
        int changes = 0;
        layout.setChangeHandler([&] { ++changes; });

        X11KeyInjector injector;
        QVERIFY(injector.begin());
        QVERIFY(injector.postText("é"));
        QVERIFY(injector.postText(QString::fromUtf8("😀")));
        const QList<std::uint16_t> bound = injector.boundKeyCodes();
        QCOMPARE(bound.size(), 2);
        for (std::uint16_t code : bound)
            QVERIFY(X11TemporaryKeys::instance().snapshot().contains(code));
        // While bound, the key produces its character with no modifier.
        const auto during = XkbKeymap::fromServer(display.get());
        QCOMPARE(during->baseSym(bound.first()), xkb_keysym_t(XKB_KEY_eacute));
        injector.end();

        QCOMPARE(display.baseSyms(), before);
        QTest::qWait(300);
        QCOMPARE(changes, 0);
        layout.setChangeHandler({});
    }

    void manyCharactersShareTheSpareKeys() {
        TestDisplay display;
        const QList<xkb_keysym_t> before = display.baseSyms();
        const int spare = int(XkbKeymap::fromServer(display.get())->spareKeyCodes().size());
        X11KeyInjector injector;
        QVERIFY(injector.begin());
        // More characters than there are spare keys: keys are recycled, never lost.
        for (int i = 0; i < spare + 5; ++i)
            QVERIFY(injector.postText(QString(QChar(0x3041 + i))));
        QVERIFY(injector.boundKeyCodes().size() <= spare);
        injector.end();
        QCOMPARE(display.baseSyms(), before);
    }

    void withoutSpareKeysACharacterIsSkipped() {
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
        X11KeyInjector injector;
        QVERIFY(injector.begin());
        QVERIFY(!injector.postText("é"));
        QVERIFY(injector.postKey(38, true, 0) && injector.postKey(38, false, 0));
        injector.end();
        QCOMPARE(display.baseSyms(), before);
        fill(XKB_KEY_NoSymbol);
    }

    void capsLockIsOffDuringARunAndBackAfter() {
        TestDisplay display;
        display.setCapsLock(true);
        X11KeyInjector injector;
        QVERIFY(injector.begin());
        QCOMPARE(display.lockedMods() & XCB_MOD_MASK_LOCK, 0);
        injector.end();
        QCOMPARE(display.lockedMods() & XCB_MOD_MASK_LOCK, XCB_MOD_MASK_LOCK);
        display.setCapsLock(false);
    }

    void heldModifiersAreSeen() {
        TestDisplay display;
        X11KeyInjector injector;
        QVERIFY(injector.begin());
        QVERIFY(!injector.modifiersHeld());
        // Followed through state events: seen as soon as the server has told.
        display.key(controlKey, true);
        QTRY_VERIFY(injector.modifiersHeld());
        display.key(controlKey, false);
        QTRY_VERIFY(!injector.modifiersHeld());
        QCOMPARE(injector.keyCode(KeyInjector::NamedKey::returnKey), std::uint16_t(36));
        QCOMPARE(injector.keyCode(KeyInjector::NamedKey::shift), std::uint16_t(50));
        injector.end();
    }

    void theShortcutIsGrabbedAndReported() {
        TestDisplay display;
        X11KeyboardLayout layout;
        X11HotkeyService service(layout);
        QList<HotkeyId> presses;
        service.setHandler([&](HotkeyId id) {
            presses << id;
            return true;
        });
        const auto registration =
            service.registerHotkey({XKB_KEY_v, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1}, {7, 1});
        QVERIFY(registration != 0);
        display.tap({controlKey, altKey, vKey});
        QTRY_COMPARE(presses, QList<HotkeyId>({{7, 1}}));
        // Caps Lock on does not hide the shortcut.
        display.setCapsLock(true);
        display.tap({controlKey, altKey, vKey});
        QTRY_COMPARE(presses.size(), 2);
        display.setCapsLock(false);
        service.unregisterHotkey(registration);
        display.tap({controlKey, altKey, vKey});
        QTest::qWait(200);
        QCOMPARE(presses.size(), 2);
    }

    void aShortcutHeldByAnotherProgramIsRefused() {
        TestDisplay other;
        xcb_screen_t* screen = xcb::screen(other.get());
        xcb_grab_key(other.get(), 0, screen->root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, 54,
                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb::sync(other.get());
        X11KeyboardLayout layout;
        X11HotkeyService service(layout);
        QCOMPARE(service.registerHotkey({XKB_KEY_c, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1}, {7, 2}),
                 HotkeyService::Registration(0));
    }

    void escapeIsSeenWhereverTheFocusIs() {
        TestDisplay display;
        X11KeyboardLayout layout;
        X11EscapeMonitor monitor(layout);
        int escapes = 0;
        monitor.start([&] { ++escapes; });
        QTest::qWait(50);
        display.tap({38});
        display.tap({escapeKey});
        QTRY_COMPARE(escapes, 1);
        monitor.stop();
        display.tap({escapeKey});
        QTest::qWait(200);
        QCOMPARE(escapes, 1);
    }

    void aServerThatGoesAwayEndsTheRun() {
        testing::ExtraXServer server;
        QVERIFY(server.started());
        testing::ScopedEnv env("DISPLAY", server.display());
        fakes::FakeLayoutSource source;
        source.set(38, KeyboardLayoutSource::Modifiers::none, "a");
        KeycodeMapper mapper(source);
        X11KeyInjector injector;
        fakes::FakeKeyMonitor monitor;
        SystemClock clock;
        KeyboardTyper typer(mapper, injector, monitor, clock);
        std::optional<KeyboardTyper::Outcome> outcome;
        QVERIFY(typer.type(QString(5000, QChar('a')), TypingSpeed::fast, 0.05,
                           [&](KeyboardTyper::Outcome o) { outcome = o; }));
        QTest::qWait(300);
        server.stop();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
        QCOMPARE(*outcome, KeyboardTyper::Outcome::completed);
    }
};

QTEST_GUILESS_MAIN(X11TypingTest)
#include "X11TypingTest.moc"
