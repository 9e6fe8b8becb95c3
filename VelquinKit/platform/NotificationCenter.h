#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace velquin {

/// The desktop's notification service. Lives on the main thread.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    /// Finds out whether notifications can be shown: `authorizationChanged` follows with the
    /// answer, and again whenever it changes (a notification service that appears later).
    virtual void requestAuthorization() = 0;
    /// Shows one new notification; it never replaces an earlier one. Failures are ignored.
    virtual void deliver(const QString& title, const QString& body) = 0;
    /// The same, clickable: `onActivated` runs on the main thread when the user clicks it.
    virtual void deliver(const QString& title, const QString& body,
                         std::function<void()> onActivated) {
        Q_UNUSED(onActivated);
        deliver(title, body);
    }

signals:
    void authorizationChanged(bool granted);
};

} // namespace velquin
