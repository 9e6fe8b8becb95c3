/*
 * Types keys and text into the X11 session through XTEST, over a connection that lasts for one
 * run. A run goes from begin, which reads the keymap and turns Caps Lock off, to end, which puts
 * it back. Named keys come from the keymap through postKeys, while postText types characters on
 * keys that the binder supplies. Both send through sendAtomically, which sends nothing while a key
 * is down, and both record the time of the last press, which end hands to the binder.
 */
#include "X11KeyInjector.h"

#include "platform/Clock.h"
#include "platform/Logging.h"
#include "xkb/XkbKeymap.h"

#include "x11/XcbXkb.h"
#include <algorithm>
#include <xcb/xtest.h>

namespace velquin {

X11KeyInjector::X11KeyInjector(X11SpareKeys& spareKeys) : binder_(spareKeys, receiver_) {}

// A run still open is ended here, so that a Caps Lock turned off by begin is locked again.
X11KeyInjector::~X11KeyInjector() {
    if (connection_)
        end();
}

bool X11KeyInjector::begin() {
    int screenNumber = 0;
    connection_ = xcb::connect(&screenNumber);
    if (!connection_)
        return false;
    xcb_connection_t* c = connection_.get();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    xcb_screen_t* screen = xcb::screen(c, screenNumber);
    keymap_ = XkbKeymap::fromServer(c);
    // Connection and keymap are dropped together, so after a failed begin alive() is false and
    // end() returns at once.
    if (!xtest || !xtest->present || !screen || !keymap_) {
        connection_.reset();
        keymap_.reset();
        return false;
    }

    namedKeys_.clear();
    // The first symbol that has a key wins: on a keymap without Return, returnKey becomes the
    // keypad's Enter. With none found the key stays out of the map, and keyCode gives nothing for
    // it.
    const auto name = [this](NamedKey key, std::initializer_list<xkb_keysym_t> syms) {
        for (xkb_keysym_t sym : syms) {
            if (const auto code = keymap_->keyCodeFor(sym)) {
                namedKeys_.insert(key, *code);
                return;
            }
        }
    };
    name(NamedKey::returnKey, {XKB_KEY_Return, XKB_KEY_KP_Enter});
    name(NamedKey::tab, {XKB_KEY_Tab});
    name(NamedKey::shift, {XKB_KEY_Shift_L, XKB_KEY_Shift_R});
    name(NamedKey::levelThree, {XKB_KEY_ISO_Level3_Shift});

    // A time far in the past stands for "no press yet"; end passes it on unchanged if the run
    // types nothing.
    lastPress_ = -1e9;
    // The window that receives the keys, asked after presses whether it has read them.
    receiver_.begin(c, screen->root);
    binder_.begin(c, screen->root, keymap_->spareKeyCodes());

    // Letters must arrive as written: Caps Lock stays off while the run types.
    xcb::Reply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    // Without a reply the state counts as off, so neither begin nor end touches the lock.
    capsLockWasOn_ = state && (state->lockedMods & XCB_MOD_MASK_LOCK);
    // The mask names the Lock modifier alone, so Num Lock and the other locks keep their state.
    if (capsLockWasOn_) {
        // Off for everyone once the run has begun, not only for this connection's keys.
        xcb_xkb_latch_lock_state(c, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, 0, 0, 0, 0, 0, 0);
        xcb::sync(c);
    }
    xcb_flush(c);
    return true;
}

void X11KeyInjector::end() {
    if (!connection_)
        return;
    xcb_connection_t* c = connection_.get();
    // The binder works on this connection, so it ends before the connection is reset.
    binder_.end(lastPress_);
    if (capsLockWasOn_ && !xcb_connection_has_error(c)) {
        xcb_xkb_latch_lock_state(c, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_LOCK,
                                 0, 0, 0, 0, 0);
        xcb::sync(c);
    }
    capsLockWasOn_ = false;
    keymap_.reset();
    receiver_.end();
    connection_.reset();
}

bool X11KeyInjector::alive() {
    return connection_ && !xcb_connection_has_error(connection_.get());
}

// Works outside a run, since it opens a connection of its own and reads the keymap afresh.
bool X11KeyInjector::typesAnyCharacter() {
    xcb::Connection connection = xcb::connect();
    if (!connection)
        return true; // nothing could be typed at all: the run will say so
    const std::shared_ptr<XkbKeymap> keymap = XkbKeymap::fromServer(connection.get());
    if (!keymap)
        return true;
    const bool spare = !keymap->spareKeyCodes().isEmpty();
    if (!spare)
        qCDebug(logX11) << "the keymap has no spare key code: characters the layout lacks cannot "
                          "be typed";
    return spare;
}

std::optional<std::uint16_t> X11KeyInjector::keyCode(NamedKey key) {
    const auto it = namedKeys_.constFind(key);
    if (it == namedKeys_.cend())
        return std::nullopt;
    return *it;
}

KeyInjector::Delivery X11KeyInjector::sendAtomically(const QList<KeyEvent>& events) {
    if (!alive())
        return Delivery::failed;
    xcb_connection_t* c = connection_.get();
    // While the server is grabbed no other client's request runs, so nobody can press a key
    // between the look at the keyboard and the events. Nothing inside waits for anything but
    // the two replies.
    xcb_grab_server(c);
    // Both requests go out before either reply is awaited, so the server stays grabbed for about
    // one round trip instead of two.
    const xcb_query_keymap_cookie_t keysCookie = xcb_query_keymap(c);
    const xcb_xkb_get_state_cookie_t stateCookie = xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD);
    xcb::Reply<xcb_query_keymap_reply_t> keys(xcb_query_keymap_reply(c, keysCookie, nullptr));
    xcb::Reply<xcb_xkb_get_state_reply_t> state(xcb_xkb_get_state_reply(c, stateCookie, nullptr));
    // Stays true unless both replies prove the keyboard idle, so a missing reply sends no events.
    bool held = true;
    // The reply holds one bit per key code: key 38 is bit 6 of byte 4, so holding it makes that
    // byte 0x40. Locked modifiers are not looked at, otherwise a lit Num Lock would block typing.
    if (keys && state) {
        // Any key down: a modifier, or the key of a shortcut whose grab would take the event.
        held = std::any_of(std::begin(keys->keys), std::end(keys->keys),
                           [](std::uint8_t bits) { return bits != 0; }) ||
               state->baseMods != 0 || state->latchedMods != 0;
        if (!held) {
            for (const KeyEvent& event : events) {
                // XTEST takes a key code of one byte; without this check 300 would wrap to 44 and
                // press another key.
                if (event.keyCode <= 255)
                    xcb_test_fake_input(c, event.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                                        std::uint8_t(event.keyCode), XCB_CURRENT_TIME, XCB_NONE, 0,
                                        0, 0);
            }
        }
    }
    // Reached on every path after the grab, and flushed at once: until the server gets it, other
    // clients stay frozen.
    xcb_ungrab_server(c);
    xcb_flush(c);
    // Checked before `held`, which is still true when a reply is missing and would pass a failure
    // off as a held key.
    if (!keys || !state || !alive())
        return Delivery::failed;
    return held ? Delivery::held : Delivery::sent;
}

KeyInjector::Delivery X11KeyInjector::postKeys(const QList<KeyEvent>& events) {
    const Delivery delivery = sendAtomically(events);
    if (delivery == Delivery::sent)
        lastPress_ = monotonicSeconds();
    return delivery;
}

void X11KeyInjector::interrupt() {
    receiver_.interrupt();
}

void X11KeyInjector::prepareText(const QStringList& upcoming) {
    binder_.prepare(upcoming);
}

// Types the code points of `character` from `progress` on. The caller keeps `progress`, so a call
// that stopped at a held key can be repeated without typing anything twice: for "e" followed by
// U+0301, if only the "e" went out, `progress` is 1 and the next call starts at the accent.
KeyInjector::Delivery X11KeyInjector::postText(const QString& character, int& progress) {
    const QList<uint> scalars = character.toUcs4();
    bool sent = false;
    while (progress < scalars.size()) {
        if (!alive())
            return Delivery::failed;
        const std::uint32_t sym = X11SpareKeyBinder::keySymOf(scalars[progress]);
        if (sym == 0) {
            ++progress;
            continue;
        }
        const std::optional<X11SpareKeyBinder::Key> key = binder_.keyFor(sym);
        if (!key) {
            ++progress; // no spare key at all: this code point cannot be typed
            continue;
        }
        // Press and release travel in one batch, so no other client's request comes between them.
        // If the batch is not sent, `progress` stays on this code point.
        const Delivery delivery =
            sendAtomically({{key->keyCode, true, {}}, {key->keyCode, false, {}}});
        if (delivery != Delivery::sent)
            return delivery;
        lastPress_ = monotonicSeconds();
        binder_.pressed(*key, lastPress_);
        ++progress;
        sent = true;
    }
    receiver_.readAnswers();
    // Asked only after a press went out; a call whose code points were all skipped still returns
    // `sent`, but sends no ping.
    if (sent)
        receiver_.pingUnlessInFlight();
    return alive() ? Delivery::sent : Delivery::failed;
}

QList<std::uint16_t> X11KeyInjector::boundKeyCodes() const {
    return binder_.boundKeyCodes();
}

} // namespace velquin
