#pragma once

#include "platform/KeyMonitor.h"
#include "x11/Xcb.h"

#include <QSet>
#include <atomic>
#include <mutex>
#include <thread>

namespace velquin {

class KeyboardLayout;

/// Escape presses of the whole session, from XInput 2 raw key events on the root window: they
/// arrive whichever window has the focus and are not taken from it. Velquin itself never types
/// Escape, so every press counts. The events are read on a thread of the monitor's own, over a
/// connection of its own, so that nothing the main thread waits for delays an Escape.
class X11EscapeMonitor final : public KeyMonitor {
public:
    explicit X11EscapeMonitor(KeyboardLayout& layout);
    ~X11EscapeMonitor() override;
    X11EscapeMonitor(const X11EscapeMonitor&) = delete;
    X11EscapeMonitor& operator=(const X11EscapeMonitor&) = delete;

    /// Returns once the server watches for Escape: a press from then on is seen.
    void start(std::function<void()> onEscape) override;
    void stop() override;

private:
    /// The watching thread: reads events until the monitor goes.
    void watch();
    /// Selects raw key presses, or none; with `confirmed`, waits until the server has done so.
    void select(bool enabled, bool confirmed);

    KeyboardLayout& layout_;
    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    /// Written to wake the watching thread when the monitor goes.
    int wake_[2] = {-1, -1};
    std::atomic<bool> quitting_{false};

    std::mutex mutex_; ///< guards the two below, and is held while `onEscape_` runs
    QSet<std::uint32_t> escapeKeys_;
    std::function<void()> onEscape_;

    std::thread thread_;
};

} // namespace velquin
