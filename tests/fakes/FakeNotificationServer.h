/*
 * Clients' calls arrive over D-Bus as invocations of the public slots, and what Notify receives is
 * appended to a list the test reads directly. Nothing is reachable until start() has returned
 * true. The slots run from the event loop of the object's thread, so a test calls roundTrip()
 * before it looks at the records.
 */
#pragma once

// A notification server for the test's private session bus, on a connection of its own, that
// records what clients asked of it.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace velquin::fakes {

class FakeNotificationServer : public QObject {
    Q_OBJECT
public:
    struct Notification {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
    };

    explicit FakeNotificationServer(QStringList capabilities = {"body"})
        : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                    QStringLiteral("fake-notification-server"))),
          capabilities_(std::move(capabilities)) {}
    /// The server on the bus of `connection` (a test desktop's).
    explicit FakeNotificationServer(QDBusConnection connection)
        : connection_(std::move(connection)), capabilities_({"body"}) {}

    ~FakeNotificationServer() override { stop(); }

    bool start() {
        // The object goes up before the name is claimed, so a client that sees the name appear
        // finds the object already there. If the first step fails, the name is not requested.
        return connection_.registerObject("/org/freedesktop/Notifications",
                                          "org.freedesktop.Notifications", this,
                                          QDBusConnection::ExportAllSlots) &&
               connection_.registerService("org.freedesktop.Notifications");
    }

    void stop() {
        connection_.unregisterService("org.freedesktop.Notifications");
        connection_.unregisterObject("/org/freedesktop/Notifications");
    }

    /// Makes sure every request that reached the server's connection before now has been
    /// handled.
    void roundTrip() {
        // The bus delivers messages to a connection in order, so once this blocking call has its
        // reply, earlier requests have arrived too. processEvents() then runs the slot calls still
        // queued for this thread.
        connection_.call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"));
        QCoreApplication::processEvents();
    }

    QList<Notification> notifications;
    int informationRequests = 0;

public slots:
    QStringList GetCapabilities() { return capabilities_; }
    // Qt sends the return value first and then the reference parameters, so the reply carries four
    // strings: "fake", "tests", "1", "1.2".
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        ++informationRequests;
        vendor = "tests";
        version = "1";
        specVersion = "1.2";
        return "fake";
    }
    // The unnamed parameters are ignored but have to stay, since Qt matches a call to the slot by
    // its argument types.
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        notifications << Notification{appName, replacesId, summary, body};
        // The new entry is already counted, so the first id is 1, not 0.
        return uint(notifications.size());
    }

private:
    QDBusConnection connection_;
    QStringList capabilities_;
};

} // namespace velquin::fakes
