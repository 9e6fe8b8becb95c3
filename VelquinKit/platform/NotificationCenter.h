#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace velquin {

/// The desktop's notification service.
class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;
    /// Finds out whether notifications can be shown; the answer comes later through `answer`,
    /// on whichever thread the service delivers it.
    virtual void requestAuthorization(std::function<void(bool granted)> answer) = 0;
    /// Shows one new notification; it never replaces an earlier one. Failures are ignored.
    virtual void deliver(const QString& title, const QString& body) = 0;
    /// The same, clickable: `onActivated` runs on the main thread when the user clicks it.
    virtual void deliver(const QString& title, const QString& body,
                         std::function<void()> onActivated) {
        Q_UNUSED(onActivated);
        deliver(title, body);
    }
};

} // namespace velquin
