/*
 * Turns raw key presses reported by the X server into calls of one callback, on a thread that runs
 * from construction until destruction. Starting and stopping change only the callback, the set of
 * key codes and the server's event selection; meanwhile the thread sleeps in `poll` whenever
 * nothing arrives. If setup fails, `xinputOpcode_` stays zero and no thread exists, so `select`
 * does nothing and no press is reported.
 */
#include "X11EscapeMonitor.h"

#include "platform/KeyboardLayout.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xinput.h>

namespace velquin {

X11EscapeMonitor::X11EscapeMonitor(KeyboardLayout& layout) : layout_(layout) {
    int screenNumber = 0;
    connection_ = xcb::connect(&screenNumber);
    xcb_connection_t* c = connection_.get();
    xcb_screen_t* screen = c ? xcb::screen(c, screenNumber) : nullptr;
    if (!screen)
        return;
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(c, &xcb_input_id);
    xcb::Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr));
    if (!xinput || !xinput->present || !version || version->major_version < 2)
        return;
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set only after each step that can fail, since `select` takes a nonzero opcode to mean that
    // setup succeeded. The thread comes last because it reads these fields and the pipe without a
    // lock.
    root_ = screen->root;
    xinputOpcode_ = xinput->major_opcode;
    thread_ = std::thread([this] { watch(); });
}

X11EscapeMonitor::~X11EscapeMonitor() {
    stop();
    if (thread_.joinable()) {
        // The flag goes up before the byte is written, so the woken thread finds it set. The byte
        // is not read back: even if it lands between the loop's check and `poll`, that `poll`
        // returns at once.
        quitting_ = true;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
        thread_.join();
    }
    for (int fd : wake_) {
        if (fd >= 0)
            ::close(fd);
    }
}

void X11EscapeMonitor::start(std::function<void()> onEscape) {
    {
        std::lock_guard guard(mutex_);
        onEscape_ = std::move(onEscape);
        // Looked up at each start, so a layout changed since then counts from the next start.
        // Without a layout the set stays empty and no press matches.
        escapeKeys_.clear();
        if (const auto layout = layout_.current()) {
            for (std::uint16_t code : layout->keyCodesFor(U'\x1b'))
                escapeKeys_.insert(code);
        }
    }
    select(true, true);
}

void X11EscapeMonitor::stop() {
    {
        // Waits for a call under way: none runs once this returns.
        std::lock_guard guard(mutex_);
        onEscape_ = nullptr;
    }
    select(false, false);
}

void X11EscapeMonitor::select(bool enabled, bool confirmed) {
    xcb_connection_t* c = connection_.get();
    if (!c || !xinputOpcode_ || xcb_connection_has_error(c))
        return;
    // The request sends the header and the mask words as one run of memory; the 1 in the header
    // says that a single word follows. A zero mask deselects.
    struct {
        xcb_input_event_mask_t header;
        std::uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           enabled ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS) : 0u};
    // Stopping needs no answer: the callback is already cleared, so a press still on its way is
    // dropped.
    if (!confirmed) {
        xcb_input_xi_select_events(c, root_, 1, &mask.header);
        xcb_flush(c);
        return;
    }
    // A round trip: once the server answers, it sends every later press. (xcb lets this thread
    // wait for a reply while the watching thread reads events.)
    const xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(c, root_, 1, &mask.header);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie))
        std::free(error);
}

void X11EscapeMonitor::watch() {
    xcb_connection_t* c = connection_.get();
    pollfd descriptors[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (!quitting_) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_GE_GENERIC &&
                generic->extension == xinputOpcode_ &&
                generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
                std::lock_guard guard(mutex_);
                // Runs on the watching thread with `mutex_` held, so the callback must not call
                // `start` or `stop`, which take the same mutex.
                if (onEscape_ && escapeKeys_.contains(raw->detail))
                    onEscape_();
            }
            std::free(event);
        }
        // A broken connection would keep its descriptor ready and turn the loop into a busy one.
        // The destructor still joins the ended thread.
        if (xcb_connection_has_error(c))
            return;
        ::poll(descriptors, 2, -1);
    }
}

} // namespace velquin
