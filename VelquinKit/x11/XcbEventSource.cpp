#include "XcbEventSource.h"

#include <QSocketNotifier>
#include <QTimer>

namespace velquin {

XcbEventSource::XcbEventSource(QObject* parent) : QObject(parent) {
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
    connect(notifier_, &QSocketNotifier::activated, this, &XcbEventSource::drain);
}

XcbEventSource::~XcbEventSource() = default;

void XcbEventSource::setHandler(std::function<void(const xcb_generic_event_t*)> handler) {
    handler_ = std::move(handler);
}

void XcbEventSource::drainLater() {
    if (drainPending_)
        return;
    drainPending_ = true;
    QTimer::singleShot(0, this, [this] {
        drainPending_ = false;
        drain();
    });
}

void XcbEventSource::drain() {
    if (!connection_)
        return;
    xcb_connection_t* c = connection_.get();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if (handler_)
            handler_(event);
        std::free(event);
    }
    if (xcb_connection_has_error(c)) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
        connection_.reset();
        emit lost();
    }
}

} // namespace velquin
