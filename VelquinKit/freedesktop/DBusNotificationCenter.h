#pragma once

#include "platform/NotificationCenter.h"

#include <QDBusConnection>
#include <QObject>
#include <atomic>

namespace velquin {

/// Notifications through org.freedesktop.Notifications on a D-Bus session bus.
class DBusNotificationCenter final : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    DBusNotificationCenter(QDBusConnection bus, QString appName, QString appIcon,
                           QString desktopEntry, QObject* parent = nullptr);

    /// Authorized when a notification server answers on the bus.
    void requestAuthorization(std::function<void(bool granted)> answer) override;
    void deliver(const QString& title, const QString& body) override;

private:
    QDBusConnection bus_;
    QString appName_;
    QString appIcon_;
    QString desktopEntry_;
    /// Whether the server reads markup in bodies, so that texts must be escaped to show as they
    /// are.
    std::atomic<bool> bodyMarkup_{true};
};

} // namespace velquin
