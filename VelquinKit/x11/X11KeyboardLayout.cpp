/*
 * Keeps one cached keymap and drops it when XKB events tell of a real change. The constructor
 * subscribes on the connection of `events_`; each event then reaches `handleXkbEvent`, which sorts
 * out those that change nothing for the layout. The others go to `scheduleChange`, which empties
 * the cache at once and emits `changed` once from the event loop. Nothing is fetched again for the
 * cache until somebody asks `current`. `lastKeymap_` outlives the drop, so that a new-keyboard
 * event still has something to be compared with.
 */
#include "X11KeyboardLayout.h"

#include "x11/X11SpareKeys.h"

#include "x11/XcbXkb.h"
#include <QTimer>
#include <xkbcommon/xkbcommon-x11.h>

namespace velquin {

X11KeyboardLayout::X11KeyboardLayout(const X11SpareKeys& spareKeys, QObject* parent)
    : KeyboardLayout(parent), spareKeys_(spareKeys) {
    xcb_connection_t* c = events_.connection();
    if (!c)
        return;
    std::uint8_t eventBase = 0;
    // Without XKB the constructor stops here: no events are selected and no handler is set, so a
    // keymap that `current` manages to fetch is kept without being followed.
    if (!xkb_x11_setup_xkb_extension(
            c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr))
        return;
    xkbEventBase_ = eventBase;

    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                 XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                   XCB_XKB_MAP_PART_MODIFIER_MAP |
                                   XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                   XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_KEY_BEHAVIORS |
                                   XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    // Of the keyboard's state only the group is asked for, so a plain press of Shift sends nothing
    // here.
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    xcb_xkb_select_events_aux(c, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, mapParts, mapParts,
                              &details);
    xcb_flush(c);

    events_.setHandler([this](const xcb_generic_event_t* event) {
        // The top bit only marks an event sent by another client, so it is masked off before the
        // comparison.
        if ((event->response_type & 0x7F) == xkbEventBase_)
            handleXkbEvent(event);
    });
    connect(&events_, &XcbEventSource::lost, this, [this] { keymap_.reset(); });
}

X11KeyboardLayout::~X11KeyboardLayout() = default;

// Null when there is no connection or the fetch fails; a failed fetch is tried again at the next
// call. The fetch waits for replies, during which libxcb may read events into its own queue
// without the socket waking anyone afterwards, hence the drain.
std::shared_ptr<const KeyboardLayoutSource> X11KeyboardLayout::current() {
    if (!keymap_ && events_.connection()) {
        keymap_ = XkbKeymap::fromServer(events_.connection(), spareKeys_.snapshot());
        lastKeymap_ = keymap_;
        events_.drainLater();
    }
    return keymap_;
}

void X11KeyboardLayout::handleXkbEvent(const xcb_generic_event_t* event) {
    // Every XKB event carries its kind in the byte after the response type.
    const std::uint8_t kind = reinterpret_cast<const std::uint8_t*>(event)[1];
    switch (kind) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY: {
        // Also sent when the core keyboard follows another device (a physical keyboard after
        // XTEST, or back): a change only when the keymap itself differs.
        const QSet<std::uint16_t> temporary = spareKeys_.snapshot();
        // Fetched for comparison and not cached. Both fingerprints are taken with the same set of
        // spare keys, so one bound since the last fetch is no difference. With nothing to compare,
        // because this fetch failed or none was made before, the event counts as a change.
        const auto fresh = XkbKeymap::fromServer(events_.connection());
        if (!fresh || !lastKeymap_ ||
            fresh->fingerprint(temporary) != lastKeymap_->fingerprint(temporary))
            scheduleChange();
        break;
    }
    case XCB_XKB_MAP_NOTIFY: {
        const auto* map = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event);
        const QSet<std::uint16_t> temporary = spareKeys_.snapshot();
        // An empty range passes, so parts the event leaves alone do not matter. First 250 and
        // count 2 checks keys 250 and 251, and both must be spare.
        const auto onlyTemporary = [&](int first, int count) {
            for (int key = first; key < first + count; ++key) {
                if (!temporary.contains(std::uint16_t(key)))
                    return false;
            }
            return true;
        };
        // A binding of spare keys changes symbols and no key types, and each range it reports
        // stays within the spare keys. One ordinary key in any range makes it a layout change.
        const bool ours = map->nTypes == 0 && map->nKeySyms > 0 &&
                          onlyTemporary(map->firstKeySym, map->nKeySyms) &&
                          onlyTemporary(map->firstKeyAct, map->nKeyActs) &&
                          onlyTemporary(map->firstKeyBehavior, map->nKeyBehavior) &&
                          onlyTemporary(map->firstKeyExplicit, map->nKeyExplicit) &&
                          onlyTemporary(map->firstModMapKey, map->nModMapKeys) &&
                          onlyTemporary(map->firstVModMapKey, map->nVModMapKeys);
        if (!ours)
            scheduleChange();
        break;
    }
    case XCB_XKB_STATE_NOTIFY: {
        const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        if (state->changed & XCB_XKB_STATE_PART_GROUP_STATE)
            scheduleChange();
        break;
    }
    default:
        break;
    }
}

void X11KeyboardLayout::scheduleChange() {
    // Dropped before the check for a pending signal: `current` may have fetched between two events
    // of a burst, and that keymap is out of date again.
    keymap_.reset();
    if (changePending_)
        return;
    changePending_ = true;
    // Events come in bursts (a new keymap is several of them): one rebuild for the burst.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so that a change noticed while the listeners run gets a
        // signal of its own.
        changePending_ = false;
        emit changed();
    });
}

} // namespace velquin
