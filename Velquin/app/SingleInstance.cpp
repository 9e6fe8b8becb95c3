#include "app/SingleInstance.h"

#include "freedesktop/ApplicationPath.h"
#include "platform/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

#include <dbus/dbus.h>
#include <memory>

namespace velquin {

namespace {

// Gives back the one reference held; unique_ptr does not call it for a null message.
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

/// Appends the a{sv} platform data of an activation: the start-up notification id, if any.
bool appendPlatformData(DBusMessageIter* arguments) {
    DBusMessageIter dict;
    if (!dbus_message_iter_open_container(arguments, DBUS_TYPE_ARRAY, "{sv}", &dict))
        return false;
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    // libdbus accepts only valid UTF-8 as a string, while an environment variable can hold any
    // bytes. An id that fails the check is left out and the dictionary goes empty.
    if (!startupId.isEmpty() && dbus_validate_utf8(startupId.constData(), nullptr)) {
        DBusMessageIter entry, variant;
        const char* key = "desktop-startup-id";
        const char* value = startupId.constData();
        // Containers close in the reverse of the order they were opened: the variant, its entry,
        // then the array below. On a failure handOver drops the message unsent.
        if (!dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) ||
            !dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) ||
            !dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) ||
            !dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value) ||
            !dbus_message_iter_close_container(&entry, &variant) ||
            !dbus_message_iter_close_container(&dict, &entry))
            return false;
    }
    return dbus_message_iter_close_container(arguments, &dict);
}
} // namespace

SingleInstance::HandOver SingleInstance::handOver(const QString& appId, const QString& action,
                                                  const QStringList& parameters, int timeoutMs) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (!connection)
        return HandOver::nobodyRuns;
    dbus_connection_set_exit_on_disconnect(connection, false);
    const auto close = qScopeGuard([connection] {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    });

    const QByteArray name = appId.toUtf8();
    const QByteArray path = applicationObjectPath(appId).toUtf8();
    const QByteArray actionName = action.toUtf8();
    if (!dbus_validate_bus_name(name.constData(), nullptr) ||
        !dbus_validate_path(path.constData(), nullptr))
        return HandOver::nobodyRuns;
    dbus_error_init(&error);
    const bool running = dbus_bus_name_has_owner(connection, name.constData(), &error);
    const bool asked = !dbus_error_is_set(&error);
    dbus_error_free(&error);
    if (!asked || !running)
        return HandOver::nobodyRuns;

    Message call(dbus_message_new_method_call(name.constData(), path.constData(),
                                              "org.freedesktop.Application",
                                              action.isEmpty() ? "Activate" : "ActivateAction"));
    if (!call)
        return HandOver::noAnswer;
    DBusMessageIter arguments;
    dbus_message_iter_init_append(call.get(), &arguments);
    if (!action.isEmpty()) {
        const char* value = actionName.constData();
        DBusMessageIter values;
        if (!dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &value) ||
            !dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "v", &values))
            return HandOver::noAnswer;
        for (const QString& parameter : parameters) {
            const QByteArray text = parameter.toUtf8();
            const char* textValue = text.constData();
            DBusMessageIter variant;
            if (!dbus_message_iter_open_container(&values, DBUS_TYPE_VARIANT, "s", &variant) ||
                !dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &textValue) ||
                !dbus_message_iter_close_container(&values, &variant))
                return HandOver::noAnswer;
        }
        if (!dbus_message_iter_close_container(&arguments, &values))
            return HandOver::noAnswer;
    }
    if (!appendPlatformData(&arguments))
        return HandOver::noAnswer;

    dbus_error_init(&error);
    Message reply(
        dbus_connection_send_with_reply_and_block(connection, call.get(), timeoutMs, &error));
    dbus_error_free(&error);
    return reply ? HandOver::handedOver : HandOver::noAnswer;
}

SingleInstance::SingleInstance(QDBusConnection bus, QString appId, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), appId_(std::move(appId)) {}

SingleInstance::~SingleInstance() {
    if (registered_)
        bus_.unregisterObject(objectPath());
}

void SingleInstance::setActions(const QStringList& actions, ParameterCheck takes) {
    actions_ = QSet<QString>(actions.begin(), actions.end());
    takes_ = std::move(takes);
}

// Built from the id the same way as in handOver, so both sides meet at one path.
QString SingleInstance::objectPath() const {
    return applicationObjectPath(appId_);
}

SingleInstance::Role SingleInstance::claim(bool awaitPrevious, int timeoutMs) {
    if (!bus_.isConnected() || !bus_.interface())
        return Role::standalone;

    // The object is there before the name, so no request can arrive before it can be served.
    new ApplicationAdaptor(this);
    // Registration exports the adaptors attached to this object, so the adaptor is made first; as
    // a child it is deleted with the instance.
    registered_ = bus_.registerObject(objectPath(), this);
    if (!registered_)
        return Role::standalone;

    QDBusConnectionInterface* bus = bus_.interface();
    // Without queueing, a taken name is reported at once and the role becomes secondary.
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
        // The loop is the connection's context, so the handler, which refers to locals, is gone
        // once the loop is destroyed.
        connect(bus, &QDBusConnectionInterface::serviceRegistered, &loop, [&](const QString& name) {
            if (name == appId_)
                loop.quit();
        });
        deadline.start(timeoutMs);
        // The name may have changed hands between the reply and the connection above.
        if (bus->serviceOwner(appId_).value() != bus_.baseService())
            loop.exec();
        // The loop ends on the name's arrival or on the deadline, so the bus is asked who owns it
        // now.
        if (bus->serviceOwner(appId_).value() == bus_.baseService())
            return Role::primary;
        // Leaves the queue; otherwise the bus would give the name to this process later, after it
        // had reported itself secondary.
        bus->unregisterService(appId_);
    }
    bus_.unregisterObject(objectPath());
    // Keeps the destructor from withdrawing the object a second time.
    registered_ = false;
    return Role::secondary;
}

void SingleInstance::handleActivate() {
    emit activateRequested();
}

QString SingleInstance::handleAction(const QString& action, const QStringList& parameters) {
    if (!actions_.contains(action))
        return QStringLiteral("No such action: %1").arg(action);
    if (takes_ && !takes_(action, parameters))
        return QStringLiteral("The action %1 does not take these parameters").arg(action);
    emit actionRequested(action, parameters);
    return {};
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

void ApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList& parameters,
                                        const QVariantMap&, const QDBusMessage& message) {
    // Only texts are taken; a request with anything else is refused as a whole.
    QStringList texts;
    QString refusal;
    for (const QVariant& parameter : parameters) {
        const QVariant value = parameter.userType() == qMetaTypeId<QDBusVariant>()
                                   ? parameter.value<QDBusVariant>().variant()
                                   : parameter;
        if (value.typeId() != QMetaType::QString) {
            refusal = QStringLiteral("The parameters of an action are texts");
            break;
        }
        texts << value.toString();
    }
    if (refusal.isEmpty())
        refusal = instance_->handleAction(actionName, texts);
    if (refusal.isEmpty())
        return;
    qCDebug(logSession) << "refused the action" << actionName << "asked by" << message.service();
    message.setDelayedReply(true);
    instance_->bus().send(message.createErrorReply(
        QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), refusal));
}

} // namespace velquin
