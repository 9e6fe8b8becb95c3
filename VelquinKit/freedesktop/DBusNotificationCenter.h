#pragma once

#include "platform/NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <atomic>

class QDBusServiceWatcher;

namespace velquin {

/// Notifications through org.freedesktop.Notifications on a D-Bus session bus.
class DBusNotificationCenter final : public NotificationCenter {
    Q_OBJECT
public:
    DBusNotificationCenter(QDBusConnection bus, QString appName, QString appIcon,
                           QString desktopEntry, QObject* parent = nullptr);

    /// Authorized when a notification server answers on the bus; when none does, asked again as
    /// soon as one takes the service's name.
    void requestAuthorization() override;
    void deliver(const QString& title, const QString& body) override;
    void deliver(const QString& title, const QString& body,
                 std::function<void()> onActivated) override;

private slots:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void send(const QString& title, const QString& body, std::function<void()> onActivated);
    void askServer();

    QDBusConnection bus_;
    QString appName_;
    QString appIcon_;
    QString desktopEntry_;
    /// Whether the server reads markup in bodies, so that texts must be escaped to show as they
    /// are.
    std::atomic<bool> bodyMarkup_{true};
    /// What clicking each shown notification does, by its id.
    QHash<uint, std::function<void()>> actions_;
    QDBusServiceWatcher* serverWatcher_ = nullptr;
};

} // namespace velquin
