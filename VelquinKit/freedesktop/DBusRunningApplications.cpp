/*
 * Treats an application id as a bus name: whether the name has an owner tells whether the
 * application runs, and a call to that name asks it to quit. No answer is kept, so a count asks
 * the bus anew and waits for its reply, while a launch is told later, through the event loop.
 */
#include "DBusRunningApplications.h"

#include "ApplicationPath.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace velquin {

DBusRunningApplications::DBusRunningApplications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

int DBusRunningApplications::instances(const QString& appId) {
    if (!bus_.isConnected() || !bus_.interface())
        return 0;
    // A failed reply reads as false, so an error on the bus counts as not running.
    return bus_.interface()->isServiceRegistered(appId).value() ? 1 : 0;
}

void DBusRunningApplications::requestQuit(const QString& appId) {
    if (!bus_.isConnected())
        return;
    // The object's path follows from the id: org.example.App is called at /org/example/App.
    const QString path =
        QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDBusMessage call =
        QDBusMessage::createMethodCall(appId, path, QStringLiteral("org.freedesktop.Application"),
                                       QStringLiteral("ActivateAction"));
    call << QStringLiteral("quit") << QVariantList() << QVariantMap();
    // The reply is dropped, so the caller does not learn whether the application took the request.
    bus_.asyncCall(call);
}

void DBusRunningApplications::watchLaunches(const QString& appId, std::function<void()> onLaunch) {
    // Each call adds a watcher, which lives as long as this object.
    auto* watcher =
        new QDBusServiceWatcher(appId, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
            [onLaunch = std::move(onLaunch)] { onLaunch(); });
}

} // namespace velquin
