/*
 * Keeps a table of key grabs and calls the handler when a press matches one of them. Registering
 * resolves a hotkey to key codes and a modifier mask on the current layout, grabs every code in
 * four lock states, and stores the entry only if no grab was refused. When the layout changes,
 * entries are resolved again and those whose codes or mask differ are grabbed anew. Incoming
 * presses have their lock bits cleared before they are compared with the stored masks.
 */
#include "X11HotkeyService.h"

#include "platform/KeyboardLayout.h"

namespace velquin {

X11HotkeyService::X11HotkeyService(KeyboardLayout& layout, QObject* parent)
    : QObject(parent), layout_(layout) {
    events_.setHandler([this](const xcb_generic_event_t* event) { handleEvent(event); });
    connect(&layout_, &KeyboardLayout::changed, this, &X11HotkeyService::regrabAll);
}

X11HotkeyService::~X11HotkeyService() {
    for (const Grab& g : std::as_const(grabs_))
        ungrab(g);
}

void X11HotkeyService::setHandler(std::function<bool(HotkeyId)> handler) {
    handler_ = std::move(handler);
}

// Leaves `keyCodes` empty when there is no layout or it has no key for the character; registration
// then fails.
void X11HotkeyService::resolve(Grab& g) {
    g.keyCodes.clear();
    g.mask = 0;
    const auto layout = layout_.current();
    if (!layout)
        return;
    // A modifier the layout does not place is taken where X servers usually have it.
    const auto maskOf = [&](Modifier modifier, std::uint16_t fallback) {
        // A grab can name only the eight core modifiers, so higher bits are dropped: 0x440 leaves
        // 0x40, while 0x400 leaves 0 and takes the fallback.
        const std::uint32_t mask = layout->modifierMask(modifier) & 0xFF;
        return mask ? std::uint16_t(mask) : fallback;
    };
    if (const std::uint16_t numLock = std::uint16_t(layout->numLockMask() & 0xFF))
        numLockMask_ = numLock;
    const Modifiers modifiers = g.hotkey.modifiers;
    if (modifiers & Modifier::shift)
        g.mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Modifier::control)
        g.mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Modifier::alt)
        g.mask |= maskOf(Modifier::alt, XCB_MOD_MASK_1);
    if (modifiers & Modifier::super)
        g.mask |= maskOf(Modifier::super, XCB_MOD_MASK_4);
    if (modifiers & Modifier::levelThree)
        g.mask |= maskOf(Modifier::levelThree, XCB_MOD_MASK_5);
    g.keyCodes = layout->keyCodesFor(g.hotkey.key);
}

QList<std::uint16_t> X11HotkeyService::lockVariants() const {
    // The server compares a grab's modifiers exactly, so each lock state needs a grab of its own.
    // Control+Alt is 0x0C; with Num Lock on 0x10 it is grabbed as 0x0C, 0x0E, 0x1C and 0x1E.
    return {0, XCB_MOD_MASK_LOCK, numLockMask_, std::uint16_t(XCB_MOD_MASK_LOCK | numLockMask_)};
}

bool X11HotkeyService::grab(Grab& g) {
    xcb_connection_t* c = events_.connection();
    QList<xcb_void_cookie_t> cookies;
    for (std::uint16_t code : std::as_const(g.keyCodes)) {
        for (std::uint16_t variant : lockVariants()) {
            // All requests are queued before any answer is awaited, which saves a round trip for
            // each: two key codes make eight requests.
            cookies << xcb_grab_key_checked(c, 0, events_.root(), std::uint16_t(g.mask | variant),
                                            xcb_keycode_t(code), XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC);
        }
    }
    // Checked: once the answers are in, the grabs hold.
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true; // BadAccess: another program holds the combination
            std::free(error);
        }
    }
    // All or nothing: the variants that were granted are released too. The codes are cleared only
    // afterwards, because `ungrab` walks them; another program's grab is not affected.
    if (refused) {
        ungrab(g);
        g.keyCodes.clear();
    }
    // Waiting for the answers may have moved events into xcb's queue, where the socket no longer
    // announces them.
    events_.drainLater();
    return !refused;
}

void X11HotkeyService::ungrab(const Grab& g) {
    xcb_connection_t* c = events_.connection();
    if (!c)
        return;
    for (std::uint16_t code : g.keyCodes) {
        for (std::uint16_t variant : lockVariants())
            xcb_ungrab_key(c, xcb_keycode_t(code), events_.root(), std::uint16_t(g.mask | variant));
    }
    xcb_flush(c);
}

HotkeyService::Registration X11HotkeyService::registerHotkey(const Hotkey& hotkey, HotkeyId id) {
    if (!events_.connection())
        return 0;
    Grab g{hotkey, id, {}, 0};
    resolve(g);
    if (g.keyCodes.isEmpty() || !grab(g))
        return 0;
    // Counting starts at 1, which leaves 0 to mean that registration failed.
    const Registration registration = next_++;
    grabs_.insert(registration, g);
    return registration;
}

void X11HotkeyService::unregisterHotkey(Registration registration) {
    const auto it = grabs_.find(registration);
    if (it == grabs_.end())
        return;
    ungrab(*it);
    grabs_.erase(it);
    // A round trip: once this returns, the combination reaches the focused window again.
    if (xcb_connection_t* c = events_.connection()) {
        xcb::sync(c);
        events_.drainLater();
    }
}

void X11HotkeyService::regrabAll() {
    if (!events_.connection())
        return;
    for (Grab& g : grabs_) {
        Grab fresh{g.hotkey, g.id, {}, 0};
        resolve(fresh);
        if (fresh.keyCodes == g.keyCodes && fresh.mask == g.mask)
            continue;
        ungrab(g);
        g = fresh;
        // If refused, the entry stays registered without key codes and matches nothing; the next
        // layout change tries it again.
        grab(g);
    }
}

void X11HotkeyService::handleEvent(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // The bits above the low eight hold mouse buttons and the keyboard group and would spoil the
    // comparison. With both locks on, Control+Alt arrives as 0x1E and becomes 0x0C.
    const std::uint16_t state =
        press->state & 0xFF & ~std::uint16_t(XCB_MOD_MASK_LOCK | numLockMask_);
    for (const Grab& g : std::as_const(grabs_)) {
        if (g.keyCodes.contains(press->detail) && g.mask == state) {
            // The first match ends the search, so of two registrations for one combination the
            // lower number wins. Returning right after the call also keeps the loop from going on
            // over a table the handler may have changed.
            if (handler_)
                handler_(g.id);
            return;
        }
    }
}

} // namespace velquin
