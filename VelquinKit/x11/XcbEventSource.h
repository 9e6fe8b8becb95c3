#pragma once

#include "x11/Xcb.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace velquin {

/// A connection of its own to the X display, whose events are read on the main thread as they
/// arrive and handed to one handler. When the connection breaks it is closed and `lost` is
/// signalled once; from then on `connection()` is null.
class XcbEventSource : public QObject {
    Q_OBJECT
public:
    explicit XcbEventSource(QObject* parent = nullptr);
    ~XcbEventSource() override;

    /// Null when there is no display, or no longer one.
    xcb_connection_t* connection() const { return connection_.get(); }
    xcb_window_t root() const { return root_; }

    /// Called with each event, on the main thread.
    void setHandler(std::function<void(const xcb_generic_event_t*)> handler);
    /// Hands over the events xcb holds already. Waiting for a reply reads the events that came
    /// before it into xcb's queue, where the socket no longer signals them: call this (or
    /// `drainLater`) after such a wait.
    void drain();
    /// `drain` on the next turn of the event loop.
    void drainLater();

signals:
    void lost();

private:
    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void(const xcb_generic_event_t*)> handler_;
    bool drainPending_ = false;
};

} // namespace velquin
