#pragma once

#include <QString>
#include <optional>

namespace velquin {

/// Why starting at login could not be switched on or off, in words the user can read.
struct AutostartError {
    QString description;
};

/// Whether the desktop starts the program when the user logs in.
class Autostart {
public:
    enum class State {
        on,
        off,
        unreadable, ///< an entry is there, but cannot be read: the desktop will not start it
    };

    virtual ~Autostart() = default;
    virtual State state() = 0;
    /// Starts the program at every login from now on.
    virtual std::optional<AutostartError> enable() = 0;
    /// No longer starts it.
    virtual std::optional<AutostartError> disable() = 0;
};

} // namespace velquin
