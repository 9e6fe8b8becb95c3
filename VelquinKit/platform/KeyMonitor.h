#pragma once

#include <functional>

namespace velquin {

/// Watches the keyboard of the whole session for Escape, whichever application has the focus.
/// Started and stopped on the main thread; it watches on a thread of its own, so that a busy
/// main thread never delays an Escape.
class KeyMonitor {
public:
    virtual ~KeyMonitor() = default;
    /// Calls `onEscape` for each press of Escape until `stop`, on the monitor's own thread.
    virtual void start(std::function<void()> onEscape) = 0;
    /// Once it returns, `onEscape` is neither running nor called again.
    virtual void stop() = 0;
    /// Whether Escape can be watched at all here (it cannot on GNOME and wlroots desktops).
    virtual bool watches() const { return true; }
};

} // namespace velquin

namespace velquin {

/// Where no key of the session can be watched (Wayland): Escape never reaches Velquin, and a run
/// is stopped from the status menu, by the typing shortcut again, or with `velquin --stop`.
class UnwatchedKeys final : public KeyMonitor {
public:
    void start(std::function<void()>) override {}
    void stop() override {}
    bool watches() const override { return false; }
};

} // namespace velquin
