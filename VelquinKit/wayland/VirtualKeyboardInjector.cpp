/*
 * Types a run's text through a virtual keyboard on a Wayland connection opened for that run.
 * `begin` connects, creates the keyboard and uploads a first keymap; after that, `postText` types
 * characters from generated keymaps and `postKeys` sends raw key events, until `end` tears
 * everything down. Text announced through `prepareText` is kept in `upcoming_`, so that one new
 * keymap can serve many characters. `useKeymap` swaps in a layout supplied by the caller, and
 * `foreign_` then tracks its modifiers until a generated keymap replaces it.
 */
#include "wayland/VirtualKeyboardInjector.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wayland/WaylandDisplay.h"

#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

constexpr std::uint32_t keymapFormatXkbV1 = 1; // wl_keyboard.keymap_format.xkb_v1
// XKB key codes are the kernel's evdev codes plus this; `sendKey` takes it off again for the
// protocol.
constexpr std::uint16_t evdevOffset = 8;

std::uint32_t milliseconds() {
    return std::uint32_t(monotonicSeconds() * 1000.0);
}

// Splits by code point, not by QChar: U+1F600 is two UTF-16 units in a QString but one entry here,
// and so one key.
QList<char32_t> codePoints(const QString& text) {
    QList<char32_t> points;
    for (const char32_t point : text.toUcs4())
        points << point;
    return points;
}

} // namespace

// `useKeymap` may stop after any of the three steps, so each pointer can still be null when this
// is destroyed.
struct VirtualKeyboardInjector::ForeignKeymap {
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    ~ForeignKeymap() {
        if (state)
            xkb_state_unref(state);
        if (keymap)
            xkb_keymap_unref(keymap);
        if (context)
            xkb_context_unref(context);
    }
};

VirtualKeyboardInjector::VirtualKeyboardInjector(QByteArray socket) : socket_(std::move(socket)) {}

VirtualKeyboardInjector::~VirtualKeyboardInjector() {
    end();
}

bool VirtualKeyboardInjector::offeredBy(const wl::Display& display) {
    return display.valid() && display.find(zwp_virtual_keyboard_manager_v1_interface.name) &&
           display.find(wl_seat_interface.name);
}

bool VirtualKeyboardInjector::begin() {
    // A run that is still open is closed first, so its keyboard and announced text do not leak
    // into the new one.
    end();
    auto display = std::make_unique<wl::Display>(socket_);
    if (!display->valid())
        return false;
    seat_ = static_cast<wl_seat*>(display->bind(&wl_seat_interface, 1));
    manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        display->bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
    if (!seat_ || !manager_) {
        // `end` works on `display_`, so the connection is handed over first: whichever object was
        // bound is then destroyed before the connection closes.
        display_ = std::move(display);
        end();
        return false;
    }
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
    display_ = std::move(display);
    // The characters come with the typer's first announcement; until then Shift is enough.
    keymap_ = VirtualKeymap();
    if (!uploadKeymap(keymap_)) {
        end();
        return false;
    }
    // The first key event of a new keyboard is lost: a Shift that types nothing goes first.
    if (!press(VirtualKeymap::shiftKey)) {
        end();
        return false;
    }
    // The result of the wait is not looked at: an interrupted wait still lets `begin` succeed.
    stopping_.waitFor(settleMilliseconds / 1000.0);
    return true;
}

void VirtualKeyboardInjector::end() {
    // The protocol objects belong to the connection and must go before `display_` does. Each is
    // checked for null, so `end` can run twice or after a `begin` that failed halfway.
    if (keyboard_)
        zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (manager_)
        zwp_virtual_keyboard_manager_v1_destroy(manager_);
    if (seat_)
        wl_seat_destroy(seat_);
    keyboard_ = nullptr;
    manager_ = nullptr;
    seat_ = nullptr;
    // Gets the queued destroy requests to the compositor before the connection closes.
    if (display_)
        display_->roundtrip();
    display_.reset();
    upcoming_.clear();
    foreign_.reset();
}

bool VirtualKeyboardInjector::alive() {
    return display_ && display_->alive();
}

std::optional<std::uint16_t> VirtualKeyboardInjector::keyCode(NamedKey key) {
    switch (key) {
    case NamedKey::returnKey:
        return VirtualKeymap::returnKey;
    case NamedKey::tab:
        return VirtualKeymap::tabKey;
    case NamedKey::shift:
        return VirtualKeymap::shiftKey;
    case NamedKey::levelThree:
        // The generated keymap gives each character a key of its own without modifiers, so it has
        // no third level.
        return std::nullopt;
    }
    return std::nullopt;
}

KeyInjector::Delivery VirtualKeyboardInjector::postKeys(const QList<KeyEvent>& events) {
    if (!alive())
        return Delivery::failed;
    for (const KeyEvent& event : events) {
        if (!sendKey(event.keyCode, event.press))
            return Delivery::failed;
    }
    // `sendKey` only queues, so a single round trip for the whole batch tells whether the
    // compositor took it.
    return display_->roundtrip() ? Delivery::sent : Delivery::failed;
}

void VirtualKeyboardInjector::prepareText(const QStringList& upcoming) {
    for (const QString& character : upcoming)
        upcoming_ << codePoints(character);
}

// `progress` counts the code points already dealt with and belongs to the caller. After a failure
// it stays on the one that was not typed, so a later call with the same value resumes there. A
// character of several code points, such as a letter with a combining accent, takes several turns.
KeyInjector::Delivery VirtualKeyboardInjector::postText(const QString& character, int& progress) {
    if (!alive())
        return Delivery::failed;
    const QList<char32_t> points = codePoints(character);
    for (; progress < points.size(); ++progress) {
        const char32_t point = points[progress];
        // The typer announced the characters in order: what comes before this one is typed.
        const qsizetype next = upcoming_.indexOf(point);
        // With a, b, a, c announced and b to type, the index is 1 and two entries go, leaving a,
        // c. A character that was never announced leaves the list as it is.
        if (next >= 0)
            upcoming_.remove(0, next + 1);
        std::optional<std::uint16_t> key = keymap_.keyCode(point);
        if (!key) {
            // A keymap for this character and those that follow it.
            QList<char32_t> wanted{point};
            // The character needed now comes first, because a keymap keeps only the first 244
            // distinct ones (key codes 12 to 255).
            wanted << upcoming_;
            keymap_ = VirtualKeymap(wanted);
            if (!uploadKeymap(keymap_))
                return Delivery::failed;
            key = keymap_.keyCode(point);
            if (!key)
                continue; // no keysym stands for it
        }
        if (!press(*key))
            return Delivery::failed;
    }
    return Delivery::sent;
}

void VirtualKeyboardInjector::interrupt() {
    stopping_.interrupt();
}

bool VirtualKeyboardInjector::useKeymap(const QByteArray& keymap) {
    // The windows read these keys with that layout; Velquin's own keymap is sent again should a
    // later character need it.
    keymap_ = VirtualKeymap();
    // Compiled here before it is uploaded, so a text that xkbcommon cannot parse is refused
    // without reaching the compositor.
    auto foreign = std::make_unique<ForeignKeymap>();
    foreign->context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (foreign->context)
        foreign->keymap =
            xkb_keymap_new_from_buffer(foreign->context, keymap.constData(), size_t(keymap.size()),
                                       XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (foreign->keymap)
        foreign->state = xkb_state_new(foreign->keymap);
    if (!keyboard_ || !foreign->state || !uploadKeymap(keymap))
        return false;
    // Set only once the upload succeeded: from here on `sendKey` reports modifiers from this
    // state.
    foreign_ = std::move(foreign);
    return true;
}

bool VirtualKeyboardInjector::uploadKeymap(const VirtualKeymap& keymap) {
    // The generated keymap needs no modifier tracking. A state left from another layout would make
    // `sendKey` send modifiers computed from the wrong keymap.
    foreign_.reset();
    return uploadKeymap(keymap.text());
}

bool VirtualKeyboardInjector::uploadKeymap(const QByteArray& text) {
    const int fd = keymapFile(text);
    if (fd < 0)
        return false;
    // The size includes the terminating zero that `keymapFile` writes. libwayland duplicates the
    // descriptor when it queues the request, so this one can be closed right away.
    zwp_virtual_keyboard_v1_keymap(keyboard_, keymapFormatXkbV1, fd,
                                   std::uint32_t(text.size() + 1));
    ::close(fd);
    // Starts the new keymap with no modifier held or locked and its first layout selected.
    zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
    return display_->roundtrip();
}

bool VirtualKeyboardInjector::sendKey(std::uint16_t keyCode, bool pressed) {
    // A code below 8 has no evdev counterpart, and the subtraction would go negative. Return, 10
    // in the generated keymap, goes out as 2.
    if (!keyboard_ || keyCode < evdevOffset)
        return false;
    zwp_virtual_keyboard_v1_key(keyboard_, milliseconds(), keyCode - evdevOffset,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                        : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (foreign_) {
        // xkbcommon takes the XKB code, without the offset removed. Plain letters change no
        // modifier, so the extra request follows only keys such as Shift or AltGr, and it is
        // queued before the next key.
        const xkb_state_component changed =
            xkb_state_update_key(foreign_->state, keyCode, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
        if (changed)
            zwp_virtual_keyboard_v1_modifiers(
                keyboard_, xkb_state_serialize_mods(foreign_->state, XKB_STATE_MODS_DEPRESSED),
                xkb_state_serialize_mods(foreign_->state, XKB_STATE_MODS_LATCHED),
                xkb_state_serialize_mods(foreign_->state, XKB_STATE_MODS_LOCKED),
                xkb_state_serialize_layout(foreign_->state, XKB_STATE_LAYOUT_EFFECTIVE));
    }
    return true;
}

bool VirtualKeyboardInjector::press(std::uint16_t keyCode) {
    // Each key is handled by the compositor before the next: nothing is lost or reordered when
    // the connection's buffer would fill.
    return sendKey(keyCode, true) && sendKey(keyCode, false) && display_->roundtrip();
}

} // namespace velquin
