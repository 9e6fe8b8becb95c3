#include "X11EscapeMonitor.h"

#include "x11/X11KeyboardLayout.h"

#include <QSocketNotifier>
#include <xcb/xinput.h>

namespace velquin {

X11EscapeMonitor::X11EscapeMonitor(X11KeyboardLayout& layout, QObject* parent)
    : QObject(parent), layout_(layout) {}

X11EscapeMonitor::~X11EscapeMonitor() {
    stop();
}

void X11EscapeMonitor::start(std::function<void()> onEscape) {
    onEscape_ = std::move(onEscape);
    escapeKeys_.clear();
    if (const auto keymap = layout_.currentKeymap()) {
        for (std::uint16_t code : keymap->keyCodesFor(XKB_KEY_Escape))
            escapeKeys_.insert(code);
    }
    if (!connection_) {
        int screenNumber = 0;
        connection_ = xcb::connect(&screenNumber);
        if (!connection_)
            return;
        xcb_connection_t* c = connection_.get();
        const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(c, &xcb_input_id);
        xcb::Reply<xcb_input_xi_query_version_reply_t> version(
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr));
        xcb_screen_t* screen = xcb::screen(c, screenNumber);
        if (!xinput || !xinput->present || !version || version->major_version < 2 || !screen) {
            connection_.reset();
            return;
        }
        xinputOpcode_ = xinput->major_opcode;
        root_ = screen->root;
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &X11EscapeMonitor::readEvents);
    }
    select(true);
}

void X11EscapeMonitor::stop() {
    onEscape_ = nullptr;
    if (connection_)
        select(false);
}

void X11EscapeMonitor::select(bool enabled) {
    xcb_connection_t* c = connection_.get();
    struct {
        xcb_input_event_mask_t header;
        std::uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           enabled ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS) : 0u};
    xcb_input_xi_select_events(c, root_, 1, &mask.header);
    xcb_flush(c);
}

void X11EscapeMonitor::readEvents() {
    xcb_connection_t* c = connection_.get();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
            if (generic->extension == xinputOpcode_ &&
                generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                const auto* raw = reinterpret_cast<xcb_input_raw_key_press_event_t*>(event);
                if (escapeKeys_.contains(raw->detail) && onEscape_)
                    onEscape_();
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(c)) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
        connection_.reset();
    }
}

} // namespace velquin
