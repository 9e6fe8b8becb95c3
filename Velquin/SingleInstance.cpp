/*
 * Lets one process own the application's name on D-Bus and later ones hand their request to it.
 * `claim` settles the role; a secondary then calls `forward`, whose message reaches the primary's
 * ApplicationAdaptor, and that turns it into `activateRequested` or `actionRequested`. The primary
 * refuses actions not given to `setActions`, so these must be set before requests arrive.
 */
#include "SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace velquin {

namespace {
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

QVariantMap platformData() {
    QVariantMap data;
    // The launcher's startup id travels with either call; without it the map is empty.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (!startupId.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(startupId));
    return data;
}
} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString appId, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), appId_(std::move(appId)) {}

SingleInstance::~SingleInstance() {
    if (registered_)
        bus_.unregisterObject(objectPath());
}

void SingleInstance::setActions(const QStringList& actions) {
    actions_ = QSet<QString>(actions.begin(), actions.end());
}

QString SingleInstance::objectPath() const {
    // "org.example.App" becomes "/org/example/App". `replace` changes its string in place, so it
    // works on a copy.
    return QLatin1Char('/') + QString(appId_).replace(QLatin1Char('.'), QLatin1Char('/'));
}

SingleInstance::Role SingleInstance::claim(bool awaitPrevious, int timeoutMs) {
    // Without a bus there is nobody to ask, so the process runs on its own; a failed registration
    // below ends the same way.
    if (!bus_.isConnected() || !bus_.interface())
        return Role::standalone;

    // The object is there before the name, so no request can arrive before it can be served.
    new ApplicationAdaptor(this);
    registered_ = bus_.registerObject(objectPath(), this);
    if (!registered_)
        return Role::standalone;

    QDBusConnectionInterface* bus = bus_.interface();
    // Queueing lets a process that expects the previous one to quit inherit the name when it is
    // released; otherwise a taken name is reported at once.
    const auto queueing = awaitPrevious ? QDBusConnectionInterface::QueueService
                                        : QDBusConnectionInterface::DontQueueService;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus->registerService(appId_, queueing, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return Role::standalone;
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Role::primary;

    if (awaitPrevious && reply.value() == QDBusConnectionInterface::ServiceQueued) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The loop is the connection's context, so the lambda and its references to locals end
        // with it.
        connect(bus, &QDBusConnectionInterface::serviceRegistered, &loop, [&](const QString& name) {
            if (name == appId_)
                loop.quit();
        });
        deadline.start(timeoutMs);
        // The name may have changed hands between the reply and the connection above.
        if (bus->serviceOwner(appId_).value() != bus_.baseService())
            loop.exec();
        // The owner is asked again instead of trusting why the loop ended, since the name may
        // arrive just as the deadline passes.
        if (bus->serviceOwner(appId_).value() == bus_.baseService())
            return Role::primary;
        // Leaves the queue; otherwise the bus could later give the name to a process that already
        // acts as secondary.
        bus->unregisterService(appId_);
    }
    bus_.unregisterObject(objectPath());
    // Keeps the destructor from unregistering the object a second time.
    registered_ = false;
    return Role::secondary;
}

bool SingleInstance::forward(const QString& action) {
    QDBusMessage call;
    if (action.isEmpty()) {
        call = QDBusMessage::createMethodCall(appId_, objectPath(), applicationInterface,
                                              QStringLiteral("Activate"));
        call << platformData();
    } else {
        call = QDBusMessage::createMethodCall(appId_, objectPath(), applicationInterface,
                                              QStringLiteral("ActivateAction"));
        call << action << QVariantList() << platformData();
    }
    // Blocks for up to five seconds. An error reply, as for an unknown action, or no reply at all
    // gives false.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::handleActivate() {
    emit activateRequested();
}

bool SingleInstance::handleAction(const QString& action) {
    if (!actions_.contains(action))
        return false;
    emit actionRequested(action);
    return true;
}

ApplicationAdaptor::ApplicationAdaptor(SingleInstance* instance)
    : QDBusAbstractAdaptor(instance), instance_(instance) {}

void ApplicationAdaptor::Activate(const QVariantMap&) {
    instance_->handleActivate();
}

void ApplicationAdaptor::Open(const QStringList&, const QVariantMap&) {
    // Velquin opens no documents: opening it with some is opening it.
    instance_->handleActivate();
}

void ApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList&,
                                        const QVariantMap&, const QDBusMessage& message) {
    if (instance_->handleAction(actionName))
        return;
    // Suppresses the automatic empty reply, which the caller would take for success, so that the
    // error is the only answer.
    message.setDelayedReply(true);
    instance_->bus().send(
        message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                 QStringLiteral("No such action: %1").arg(actionName)));
}

} // namespace velquin
