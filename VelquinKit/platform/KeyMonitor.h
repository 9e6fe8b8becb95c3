#pragma once

#include <functional>

namespace velquin {

/// Watches the keyboard of the whole session for Escape, whichever application has the focus.
class KeyMonitor {
public:
    virtual ~KeyMonitor() = default;
    /// Calls `onEscape` on the main thread for each press of Escape until `stop`.
    virtual void start(std::function<void()> onEscape) = 0;
    virtual void stop() = 0;
};

} // namespace velquin
