#include "freedesktop/PortalRequests.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <atomic>

namespace velquin {

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
QString applicationId;
/// Whether the portal in place was told the application id (at start, by the program itself);
/// every object on the main thread shares it, since they share the session bus's connection.
bool portalTold = true;
const QString responseSignal = QStringLiteral("Response");
constexpr uint failed = 2;

} // namespace

const QString PortalRequests::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequests::path = QStringLiteral("/org/freedesktop/portal/desktop");

PortalRequests::PortalRequests(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)),
      watcher_(
          new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
                ownerChanged(oldOwner, newOwner);
            });
}

void PortalRequests::setApplicationId(const QString& appId) {
    applicationId = appId;
}

PortalRequests::~PortalRequests() {
    abandon();
}

void PortalRequests::ownerChanged(const QString& oldOwner, const QString& newOwner) {
    // A new portal knows nothing of the application id: it goes before the next call to it.
    portalTold = newOwner.isEmpty();
    if (!oldOwner.isEmpty()) {
        qCDebug(logPortal) << "the portal went away" << (newOwner.isEmpty() ? "" : "and came back")
                           << "with" << pending_.size() << "requests unanswered";
        for (const QString& requestPath : pending_.keys())
            finish(requestPath, failed, {});
        emit portalGone();
    }
    if (!newOwner.isEmpty()) {
        qCDebug(logPortal) << "a portal came";
        emit portalCame();
    }
}

// Only builds the message, so that a caller that must not block can send it asynchronously, while
// version() waits for its reply.
QDBusMessage PortalRequests::versionQuery(const QString& interface) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    return get;
}

// Blocks for up to 2000 ms; an error, a timeout or a value that is no number gives 0.
uint PortalRequests::version(const QDBusConnection& bus, const QString& interface) {
    const QDBusMessage reply = bus.call(versionQuery(interface), QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

QString PortalRequests::newToken() {
    // One count for the whole program: the portal names requests and sessions by the
    // connection and the token, and the keyboard's and the shortcuts' share a connection.
    static std::atomic<int> tokens{0};
    return QStringLiteral("velquin%1").arg(++tokens);
}

void PortalRequests::listen(const QString& requestPath, bool on) {
    if (on)
        bus_.connect(service, requestPath, requestInterface, responseSignal, this,
                     SLOT(handleResponse(QDBusMessage)));
    else
        bus_.disconnect(service, requestPath, requestInterface, responseSignal, this,
                        SLOT(handleResponse(QDBusMessage)));
}

void PortalRequests::call(const QString& interface, const QString& method, QVariantList arguments,
                          Done done, int deadlineMilliseconds) {
    const QString token = newToken();
    // The request's path is known before the call, so that its answer cannot come before Velquin
    // listens for it.
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString expected = QStringLiteral("%1/request/%2/%3").arg(path, sender, token);
    // 1: the user said no (or closed the dialog); 2: the portal or its back end gave up.
    Pending pending;
    pending.done = [done = std::move(done), interface, method](uint response,
                                                               const QVariantMap& results) {
        if (response != 0)
            qCDebug(logPortal).nospace() << interface << "." << method << " answered " << response
                                         << (response == 1 ? " (cancelled)" : " (failed)");
        if (done)
            done(response, results);
    };
    pending.deadline = new QTimer(this);
    pending.deadline->setSingleShot(true);
    connect(pending.deadline, &QTimer::timeout, this, [this, expected, interface, method] {
        // Answered or not, the request is let go: a late answer is ignored.
        qCDebug(logPortal).nospace() << interface << "." << method << ": no answer in time";
        finish(expected, failed, {});
    });
    pending.deadline->start(deadlineMilliseconds);
    pending_.insert(expected, std::move(pending));
    listen(expected, true);

    if (!portalTold && !applicationId.isEmpty()) {
        // On this connection, so before the call (a portal takes a connection's calls in order);
        // told twice, a portal refuses the second, harmlessly.
        portalTold = true;
        QDBusMessage registration = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.host.portal.Registry"),
            QStringLiteral("Register"));
        registration << applicationId << QVariantMap();
        bus_.send(registration);
    }
    QVariantMap options = arguments.isEmpty() ? QVariantMap() : arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, expected, interface, method] {
                watcher->deleteLater();
                if (!pending_.contains(expected))
                    return; // answered already, or abandoned
                const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                if (reply.isError()) {
                    qCDebug(logPortal).nospace()
                        << interface << "." << method << " refused: " << reply.error().name();
                    finish(expected, failed, {});
                    return;
                }
                // An older portal may have put the request elsewhere.
                const QString actual = reply.value().path();
                if (actual != expected) {
                    listen(expected, false);
                    pending_.insert(actual, pending_.take(expected));
                    listen(actual, true);
                }
            });
}

void PortalRequests::handleResponse(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || !pending_.contains(message.path()))
        return;
    QVariantMap results;
    // A map from the bus usually arrives still marshalled and has to be read out; one already
    // converted is taken as it is.
    if (arguments[1].canConvert<QDBusArgument>())
        arguments[1].value<QDBusArgument>() >> results;
    else
        results = arguments[1].toMap();
    finish(message.path(), arguments[0].toUInt(), results);
}

void PortalRequests::finish(const QString& requestPath, uint response, const QVariantMap& results) {
    if (!pending_.contains(requestPath))
        return;
    listen(requestPath, false);
    const Pending pending = pending_.take(requestPath);
    // Maybe in its own timeout: gone once that has returned.
    pending.deadline->stop();
    pending.deadline->deleteLater();
    if (pending.done)
        pending.done(response, results);
}

void PortalRequests::abandon() {
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        listen(it.key(), false);
        it.value().deadline->stop();
        it.value().deadline->deleteLater();
    }
    pending_.clear();
}

} // namespace velquin
