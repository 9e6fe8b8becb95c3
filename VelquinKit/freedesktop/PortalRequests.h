#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace velquin {

/// The desktop portal's calls that answer later: each returns a request object, whose `Response`
/// signal carries the answer (which may wait for the user's choice in a dialog). Every request
/// has a deadline, and fails when the portal goes away (it restarts, or ends) before answering.
class PortalRequests final : public QObject {
    Q_OBJECT
public:
    /// The portal's answer: 0 granted, 1 refused by the user, 2 failed (the call itself included).
    using Done = std::function<void(uint response, const QVariantMap& results)>;

    static const QString service;
    static const QString path;

    /// How long a request that shows no dialog may take, and one that may wait for the user.
    struct Deadlines {
        int quick = 30000;
        int interactive = 300000;
    };

    explicit PortalRequests(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalRequests() override;

    /// Velquin's application id: a portal that came since the program started is told it before
    /// the first call to it (see PortalShortcuts::registerApplication). Main thread only.
    static void setApplicationId(const QString& appId);

    /// The call that asks for the version of the portal's `interface`.
    static QDBusMessage versionQuery(const QString& interface);
    /// The version of the portal's `interface` on `bus`, 0 when the portal offers none; waits
    /// 2 s at most.
    static uint version(const QDBusConnection& bus, const QString& interface);

    /// Calls `method` of `interface`; the last argument is the call's options, to which the
    /// request's token is added. `done` is called once, on this object's thread: with 2 when no
    /// answer came within `deadlineMilliseconds`, or the portal went away first.
    void call(const QString& interface, const QString& method, QVariantList arguments, Done done,
              int deadlineMilliseconds);
    /// A name of Velquin's for a request or session object, new each time in the program.
    QString newToken();
    /// Forgets every request still unanswered: their answers are ignored.
    void abandon();

    QDBusConnection& bus() { return bus_; }

signals:
    /// The portal went away, or was replaced by another (xdg-desktop-portal restarted): what was
    /// opened with it (sessions, grants asked for) is gone with it.
    void portalGone();
    /// A portal came (a first one, or one that replaced another): what is wanted must be asked
    /// of it.
    void portalCame();

private slots:
    void handleResponse(const QDBusMessage& message);

private:
    void listen(const QString& requestPath, bool on);
    void finish(const QString& requestPath, uint response, const QVariantMap& results);
    void ownerChanged(const QString& oldOwner, const QString& newOwner);

    struct Pending {
        Done done;
        QTimer* deadline = nullptr;
    };

    QDBusConnection bus_;
    QHash<QString, Pending> pending_;
    QDBusServiceWatcher* watcher_ = nullptr;
};

} // namespace velquin
