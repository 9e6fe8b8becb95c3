#pragma once

namespace velquin {

/// Whether the program's windows appear in the desktop's task bar (a regular application) or only
/// its tray icon stands for it (an accessory).
class TaskbarPresence {
public:
    enum class Policy { regular, accessory };

    virtual ~TaskbarPresence() = default;
    virtual Policy policy() const = 0;
    virtual void setPolicy(Policy policy) = 0;
    /// Brings the program's windows to the front.
    virtual void activate() = 0;
};

} // namespace velquin
