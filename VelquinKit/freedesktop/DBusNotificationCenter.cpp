#include "DBusNotificationCenter.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace velquin {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

DBusNotificationCenter::DBusNotificationCenter(QDBusConnection bus, QString appName,
                                               QString appIcon, QString desktopEntry,
                                               QObject* parent)
    : NotificationCenter(parent), bus_(std::move(bus)), appName_(std::move(appName)),
      appIcon_(std::move(appIcon)), desktopEntry_(std::move(desktopEntry)) {}

void DBusNotificationCenter::requestAuthorization() {
    if (!bus_.isConnected()) {
        emit authorizationChanged(false);
        return;
    }
    if (!serverWatcher_) {
        // A server that starts after Velquin (a desktop still coming up, a daemon started by hand)
        // is asked as soon as it takes the name. One that leaves changes nothing: the bus may
        // start it again for the next notification.
        serverWatcher_ =
            new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForRegistration, this);
        connect(serverWatcher_, &QDBusServiceWatcher::serviceRegistered, this,
                &DBusNotificationCenter::askServer);
    }
    askServer();
}

void DBusNotificationCenter::askServer() {
    // The capabilities are asked first: the server answers in order, so they are known by the
    // time the answer comes.
    auto caps =
        bus_.asyncCall(QDBusMessage::createMethodCall(service, path, interface, "GetCapabilities"));
    auto* capsWatcher = new QDBusPendingCallWatcher(caps, this);
    connect(capsWatcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                QDBusPendingReply<QStringList> reply = *w;
                if (!reply.isError())
                    bodyMarkup_ = reply.value().contains(QLatin1String("body-markup"));
            });

    auto info = bus_.asyncCall(
        QDBusMessage::createMethodCall(service, path, interface, "GetServerInformation"));
    auto* watcher = new QDBusPendingCallWatcher(info, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError())
            qCDebug(logDesktop) << "no notification server:" << w->error().name();
        emit authorizationChanged(!w->isError());
    });
}

void DBusNotificationCenter::deliver(const QString& title, const QString& body) {
    send(title, body, {});
}

void DBusNotificationCenter::deliver(const QString& title, const QString& body,
                                     std::function<void()> onActivated) {
    send(title, body, std::move(onActivated));
}

void DBusNotificationCenter::send(const QString& title, const QString& body,
                                  std::function<void()> onActivated) {
    if (!bus_.isConnected())
        return;
    // A body may be text the user copied: escaped, markup in it shows as written and never turns
    // into a link or formatting.
    const QString shownBody = bodyMarkup_ ? body.toHtmlEscaped() : body;
    QVariantMap hints;
    if (!desktopEntry_.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktopEntry_);
    QStringList actions;
    if (onActivated) {
        // The default action: clicking the notification itself.
        actions << QStringLiteral("default") << QString();
        if (actions_.isEmpty()) {
            // clang-format off
            bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                         SLOT(actionInvoked(uint,QString)));
            bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                         SLOT(notificationClosed(uint,uint)));
            // clang-format on
        }
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "Notify");
    // replaces_id 0: always a new notification.
    call << appName_ << 0u << appIcon_ << title << shownBody << actions << hints << int(-1);
    if (!onActivated) {
        bus_.asyncCall(call);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, action = std::move(onActivated)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (!reply.isError())
                    actions_.insert(reply.value(), action);
                else
                    qCDebug(logDesktop) << "a notification was refused:" << reply.error().name();
            });
}

void DBusNotificationCenter::actionInvoked(uint id, const QString& key) {
    const auto action = actions_.take(id);
    if (action && key == QLatin1String("default"))
        action();
}

void DBusNotificationCenter::notificationClosed(uint id, uint) {
    actions_.remove(id);
}

} // namespace velquin
