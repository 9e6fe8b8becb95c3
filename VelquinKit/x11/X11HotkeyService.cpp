#include "X11HotkeyService.h"

#include "x11/X11KeyboardLayout.h"

#include <QSocketNotifier>
#include <QTimer>

namespace velquin {

X11HotkeyService::X11HotkeyService(X11KeyboardLayout& layout, QObject* parent)
    : QObject(parent), layout_(layout) {
    int screenNumber = 0;
    connection_ = xcb::connect(&screenNumber);
    xcb_screen_t* screen = connection_ ? xcb::screen(connection_.get(), screenNumber) : nullptr;
    if (!screen) {
        connection_.reset();
        return;
    }
    root_ = screen->root;
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_.get()),
                                    QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11HotkeyService::readEvents);
    connect(&layout_, &X11KeyboardLayout::layoutChanged, this, &X11HotkeyService::regrabAll);
}

X11HotkeyService::~X11HotkeyService() {
    for (const Grab& g : std::as_const(grabs_))
        ungrab(g);
}

void X11HotkeyService::setHandler(std::function<bool(HotkeyId)> handler) {
    handler_ = std::move(handler);
}

QList<std::uint16_t> X11HotkeyService::keyCodesFor(const Hotkey& hotkey) {
    const auto keymap = layout_.currentKeymap();
    if (!keymap)
        return {};
    if (const xkb_mod_mask_t numLock = keymap->coreModifierMaskOfKey(XKB_KEY_Num_Lock))
        numLockMask_ = std::uint16_t(numLock);
    return keymap->keyCodesFor(hotkey.keySym);
}

QList<std::uint16_t> X11HotkeyService::lockVariants() const {
    return {0, XCB_MOD_MASK_LOCK, numLockMask_, std::uint16_t(XCB_MOD_MASK_LOCK | numLockMask_)};
}

bool X11HotkeyService::grab(Grab& g) {
    xcb_connection_t* c = connection_.get();
    QList<xcb_void_cookie_t> cookies;
    for (std::uint16_t code : std::as_const(g.keyCodes)) {
        for (std::uint16_t variant : lockVariants()) {
            cookies << xcb_grab_key_checked(
                c, 0, root_, std::uint16_t(g.hotkey.modifiers | variant), xcb_keycode_t(code),
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
        }
    }
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true; // BadAccess: another program holds the combination
            std::free(error);
        }
    }
    if (refused) {
        ungrab(g);
        g.keyCodes.clear();
    }
    QTimer::singleShot(0, this, &X11HotkeyService::readEvents);
    return !refused;
}

void X11HotkeyService::ungrab(const Grab& g) {
    if (!connection_)
        return;
    xcb_connection_t* c = connection_.get();
    for (std::uint16_t code : g.keyCodes) {
        for (std::uint16_t variant : lockVariants())
            xcb_ungrab_key(c, xcb_keycode_t(code), root_,
                           std::uint16_t(g.hotkey.modifiers | variant));
    }
    xcb_flush(c);
}

HotkeyService::Registration X11HotkeyService::registerHotkey(const Hotkey& hotkey, HotkeyId id) {
    if (!connection_)
        return 0;
    Grab g{hotkey, id, keyCodesFor(hotkey)};
    if (g.keyCodes.isEmpty() || !grab(g))
        return 0;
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
}

void X11HotkeyService::regrabAll() {
    if (!connection_)
        return;
    for (Grab& g : grabs_) {
        const QList<std::uint16_t> codes = keyCodesFor(g.hotkey);
        if (codes == g.keyCodes)
            continue;
        ungrab(g);
        g.keyCodes = codes;
        grab(g);
    }
}

void X11HotkeyService::readEvents() {
    if (!connection_)
        return;
    xcb_connection_t* c = connection_.get();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            const std::uint16_t state =
                press->state & 0xFF & ~std::uint16_t(XCB_MOD_MASK_LOCK | numLockMask_);
            bool consumed = false;
            for (const Grab& g : std::as_const(grabs_)) {
                if (g.keyCodes.contains(press->detail) && g.hotkey.modifiers == state) {
                    consumed = handler_ && handler_(g.id);
                    break;
                }
            }
            // The keyboard is frozen until we say what becomes of the press.
            xcb_allow_events(c, consumed ? XCB_ALLOW_ASYNC_KEYBOARD : XCB_ALLOW_REPLAY_KEYBOARD,
                             press->time);
            xcb_flush(c);
        }
        std::free(event);
    }
    if (xcb_connection_has_error(c)) {
        notifier_->setEnabled(false);
        connection_.reset();
    }
}

} // namespace velquin
