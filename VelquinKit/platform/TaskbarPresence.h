#pragma once

namespace velquin {

/// Whether the program's windows appear in the desktop's task bar, or only its tray icon stands
/// for it.
class TaskbarPresence {
public:
    enum class Presence { shown, hidden };

    virtual ~TaskbarPresence() = default;
    virtual Presence presence() const = 0;
    virtual void setPresence(Presence presence) = 0;
    /// Brings the program's windows to the front.
    virtual void activate() = 0;
};

} // namespace velquin
