/*
 * Follows how far the receiving window has got through its events, by sending it numbered pings
 * and reading the echoes off the root window. `send` raises `sent_`, `readAnswers` raises
 * `answered_`, and `isRead` compares the latter with the mark noted at a press. Where no window
 * takes pings, elapsed time stands in for answers. `begin` must come first, since it sets the
 * connection, which is borrowed and not closed here. The waits poll on the calling thread, and
 * `interrupted_` is the one field meant to be set from another.
 */
#include "X11ReceiverPing.h"

#include "platform/Clock.h"
#include "x11/Xcb.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace velquin {

namespace {

/// Ping timestamps of Velquin's own, told apart from a window manager's.
constexpr std::uint32_t pingStampBase = 0x56000000;

void sleepSeconds(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

void X11ReceiverPing::begin(xcb_connection_t* connection, xcb_window_t root) {
    connection_ = connection;
    root_ = root;
    wmProtocols_ = xcb::atom(connection, "WM_PROTOCOLS");
    netWmPing_ = xcb::atom(connection, "_NET_WM_PING");
    sent_ = answered_ = 0;
    target_ = findTarget();
    // Counts as an answer received now, so a window that never replies is given the full
    // `pingTimeoutSeconds` from here.
    lastAnswer_ = monotonicSeconds();
    if (target_) {
        // Answers go to the root window (with the structure or the substructure mask).
        const std::uint32_t mask =
            XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // An event mask on a window belongs to the client that sets it, so this does not disturb
        // what others selected on the root.
        xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
    }
}

void X11ReceiverPing::end() {
    connection_ = nullptr;
}

bool X11ReceiverPing::alive() const {
    return connection_ && !xcb_connection_has_error(connection_);
}

// Returns 0 when nothing has the focus, when the focus follows the pointer, when a window vanishes
// on the way up, or when no window below the root lists the ping protocol.
xcb_window_t X11ReceiverPing::findTarget() {
    xcb_connection_t* c = connection_;
    if (wmProtocols_ == XCB_ATOM_NONE || netWmPing_ == XCB_ATOM_NONE)
        return 0;
    xcb::Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_window_t window = focus ? focus->focus : XCB_NONE;
    // From the focused window up to its top level: the first that takes pings.
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root_) {
        xcb::Reply<xcb_get_property_reply_t> protocols(xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, wmProtocols_, XCB_ATOM_ATOM, 0, 32), nullptr));
        if (protocols && protocols->format == 32) {
            const auto* atoms =
                static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
            // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
            const int count = xcb_get_property_value_length(protocols.get()) / 4;
            if (std::find(atoms, atoms + count, netWmPing_) != atoms + count)
                return window;
        }
        xcb::Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            break;
        window = tree->parent;
    }
    return 0;
}

void X11ReceiverPing::send() {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target_;
    message.type = wmProtocols_;
    message.data.data32[0] = netWmPing_;
    // Counted up before use, so the first ping carries `pingStampBase` + 1 and 0 stays free to
    // mean that none was sent.
    message.data.data32[1] = pingStampBase + ++sent_;
    // The echo is addressed to the root window, so this field is what tells which window answered.
    message.data.data32[2] = target_;
    xcb_send_event(connection_, 0, target_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

// Empties the connection's event queue; events other than answers are thrown away. The subtraction
// is unsigned, so a stamp below the base wraps to a huge number and fails `number <= sent_`. With
// 5 sent and 3 answered, 4 and 5 are accepted and a repeated 3 is ignored. An answer to 5 also
// settles 4.
void X11ReceiverPing::readAnswers() {
    if (!alive())
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            const std::uint32_t number = message->data.data32[1] - pingStampBase;
            if (message->type == wmProtocols_ && message->data.data32[0] == netWmPing_ &&
                message->data.data32[2] == target_ && number <= sent_ && number > answered_) {
                answered_ = number;
                lastAnswer_ = monotonicSeconds();
            }
        }
        std::free(event);
    }
}

void X11ReceiverPing::pingUnlessInFlight() {
    if (target_ && answered_ == sent_)
        send();
}

// The comparison is strict because ping number `mark` went out before the key. For a press noted
// with mark 3, the answer to ping 3 proves nothing, while the answer to ping 4 shows the key was
// read.
bool X11ReceiverPing::isRead(std::uint32_t mark, double pressTime) const {
    const double sincePress = monotonicSeconds() - pressTime;
    if (!target_)
        return sincePress >= settleSeconds;
    // Answered after the press; or the window stopped answering and the press is long past.
    return answered_ > mark ||
           (monotonicSeconds() - lastAnswer_ >= pingTimeoutSeconds && sincePress >= settleSeconds);
}

void X11ReceiverPing::waitUntilRead(std::uint32_t mark, double pressTime) {
    for (;;) {
        readAnswers();
        // Quitting: the keyboard is put back now, read or not.
        if (!alive() || interrupted_ || isRead(mark, pressTime))
            return;
        // True only while no ping has followed the press. With mark 3 and 3 sent, one goes out,
        // `sent_` becomes 4, and later rounds just wait for it.
        if (target_ && sent_ <= mark)
            send();
        sleepSeconds(0.0005);
    }
}

// The wait is for this ping's own number, since earlier answers say nothing about the new keymap.
// When the deadline passes the caller goes on regardless, so a slow window costs about 10 ms for
// each change.
void X11ReceiverPing::waitForKeymapChange() {
    if (target_) {
        send();
        const std::uint32_t ping = sent_;
        const double deadline = monotonicSeconds() + bindingTimeoutSeconds;
        while (answered_ < ping && alive() && !interrupted_ && monotonicSeconds() < deadline) {
            sleepSeconds(0.0002);
            readAnswers();
        }
    } else if (!interrupted_) {
        sleepSeconds(bindingPauseSeconds);
    }
}

} // namespace velquin
