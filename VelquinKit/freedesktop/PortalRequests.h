#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace velquin {

/// The desktop portal's calls that answer later: each returns a request object, whose `Response`
/// signal carries the answer (which may wait for the user's choice in a dialog).
class PortalRequests final : public QObject {
    Q_OBJECT
public:
    /// The portal's answer: 0 granted, 1 refused by the user, 2 failed (the call itself included).
    using Done = std::function<void(uint response, const QVariantMap& results)>;

    static const QString service;
    static const QString path;

    explicit PortalRequests(QDBusConnection bus, QObject* parent = nullptr);

    /// The call that asks for the version of the portal's `interface`.
    static QDBusMessage versionQuery(const QString& interface);
    /// The version of the portal's `interface` on `bus`, 0 when the portal offers none; waits
    /// 2 s at most.
    static uint version(const QDBusConnection& bus, const QString& interface);

    /// Calls `method` of `interface`; the last argument is the call's options, to which the
    /// request's token is added. `done` is called once, on this object's thread.
    void call(const QString& interface, const QString& method, QVariantList arguments, Done done);
    /// A name of Velquin's for a request or session object, new each time in the program.
    QString newToken();
    /// Forgets every request still unanswered: their answers are ignored.
    void abandon();

    QDBusConnection& bus() { return bus_; }

private slots:
    void handleResponse(const QDBusMessage& message);

private:
    void listen(const QString& requestPath, bool on);
    void finish(const QString& requestPath, uint response, const QVariantMap& results);

    QDBusConnection bus_;
    QHash<QString, Done> pending_;
};

} // namespace velquin
