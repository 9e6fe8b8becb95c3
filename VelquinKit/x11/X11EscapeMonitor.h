#pragma once

#include "platform/KeyMonitor.h"
#include "x11/XcbEventSource.h"

#include <QObject>
#include <QSet>

namespace velquin {

class KeyboardLayout;

/// Escape presses of the whole session, from XInput 2 raw key events on the root window: they
/// arrive whichever window has the focus and are not taken from it. Velquin itself never types
/// Escape, so every press counts. Lives on the main thread.
class X11EscapeMonitor final : public QObject, public KeyMonitor {
    Q_OBJECT
public:
    explicit X11EscapeMonitor(KeyboardLayout& layout, QObject* parent = nullptr);
    ~X11EscapeMonitor() override;

    /// Returns once the server watches for Escape: a press from then on is seen.
    void start(std::function<void()> onEscape) override;
    void stop() override;

private:
    void handleEvent(const xcb_generic_event_t* event);
    /// Selects raw key presses, or none; with `confirmed`, waits until the server has done so.
    void select(bool enabled, bool confirmed);

    KeyboardLayout& layout_;
    XcbEventSource events_;
    std::uint8_t xinputOpcode_ = 0;
    QSet<std::uint32_t> escapeKeys_;
    std::function<void()> onEscape_;
};

} // namespace velquin
