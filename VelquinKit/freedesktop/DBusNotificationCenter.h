#pragma once

#include "platform/NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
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
    void deliver(const QString& title, const QString& body,
                 std::function<void()> onActivated) override;

private slots:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void send(const QString& title, const QString& body, std::function<void()> onActivated);

    QDBusConnection bus_;
    QString appName_;
    QString appIcon_;
    QString desktopEntry_;
    /// Whether the server reads markup in bodies, so that texts must be escaped to show as they
    /// are.
    std::atomic<bool> bodyMarkup_{true};
    /// What clicking each shown notification does, by its id.
    QHash<uint, std::function<void()>> actions_;
};

} // namespace velquin
