#pragma once

#include <QString>
#include <optional>

namespace velquin {

/// Why starting at login could not be switched on or off, in words the user can read.
struct LoginItemError {
    QString description;
};

/// Whether the desktop starts the program when the user logs in.
class LoginItems {
public:
    enum class Status { enabled, notRegistered, requiresApproval, notFound };

    virtual ~LoginItems() = default;
    virtual Status status() = 0;
    virtual std::optional<LoginItemError> registerApp() = 0;
    virtual std::optional<LoginItemError> unregisterApp() = 0;
};

} // namespace velquin
