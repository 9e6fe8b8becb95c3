#include "X11EscapeMonitor.h"

#include "platform/KeyboardLayout.h"

#include <xcb/xinput.h>

namespace velquin {

X11EscapeMonitor::X11EscapeMonitor(KeyboardLayout& layout, QObject* parent)
    : QObject(parent), layout_(layout) {
    xcb_connection_t* c = events_.connection();
    if (!c)
        return;
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(c, &xcb_input_id);
    xcb::Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr));
    if (!xinput || !xinput->present || !version || version->major_version < 2)
        return;
    xinputOpcode_ = xinput->major_opcode;
    events_.setHandler([this](const xcb_generic_event_t* event) { handleEvent(event); });
}

X11EscapeMonitor::~X11EscapeMonitor() {
    stop();
}

void X11EscapeMonitor::start(std::function<void()> onEscape) {
    onEscape_ = std::move(onEscape);
    escapeKeys_.clear();
    if (const auto layout = layout_.current()) {
        for (std::uint16_t code : layout->keyCodesFor(U'\x1b'))
            escapeKeys_.insert(code);
    }
    select(true, true);
}

void X11EscapeMonitor::stop() {
    onEscape_ = nullptr;
    select(false, false);
}

void X11EscapeMonitor::select(bool enabled, bool confirmed) {
    xcb_connection_t* c = events_.connection();
    if (!c || !xinputOpcode_)
        return;
    struct {
        xcb_input_event_mask_t header;
        std::uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           enabled ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS) : 0u};
    if (!confirmed) {
        xcb_input_xi_select_events(c, events_.root(), 1, &mask.header);
        xcb_flush(c);
        return;
    }
    // A round trip: once the server answers, it sends every later press.
    const xcb_void_cookie_t cookie =
        xcb_input_xi_select_events_checked(c, events_.root(), 1, &mask.header);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie))
        std::free(error);
    events_.drainLater();
}

void X11EscapeMonitor::handleEvent(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension == xinputOpcode_ && generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
        const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
        if (escapeKeys_.contains(raw->detail) && onEscape_)
            onEscape_();
    }
}

} // namespace velquin
