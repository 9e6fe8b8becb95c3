/*
 * Turns each request to KDE's shortcut service into a D-Bus method call and waits for its reply.
 * Apart from the check that the service runs, requests go through one helper, which logs error
 * replies. Callers never see the error itself: a failure reaches them as false or an empty list,
 * or not at all when an action is made inactive.
 */
#include "kde/KGlobalAccel.h"

#include "platform/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace velquin {

namespace {

const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString servicePath = QStringLiteral("/kglobalaccel");
const QString serviceInterface = QStringLiteral("org.kde.KGlobalAccel");

QDBusMessage call(const char* method) {
    return QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                          QString::fromLatin1(method));
}

/// Calls `message`; a refusal (NoReply: the deadline ran out) is logged with its error name.
QDBusMessage ask(const QDBusConnection& bus, const QDBusMessage& message, int timeout) {
    // Blocks the calling thread without running its event loop, for at most the timeout in
    // milliseconds.
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCDebug(logKde).nospace() << "kglobalaccel " << message.member()
                                  << " refused: " << reply.errorName();
    return reply;
}

} // namespace

bool KGlobalAccel::offered() const {
    return bus_.isConnected() && bus_.interface()->isServiceRegistered(service).value();
}

bool KGlobalAccel::doRegister(const QStringList& actionId) const {
    QDBusMessage message = call("doRegister");
    message << actionId;
    return ask(bus_, message, timeoutMilliseconds).type() == QDBusMessage::ReplyMessage;
}

QList<int> KGlobalAccel::setShortcut(const QStringList& actionId, const QList<int>& keys,
                                     uint flags) const {
    QDBusMessage message = call("setShortcut");
    // The arguments must match the D-Bus signature in order and type. The key list has no implicit
    // conversion to QVariant, hence the explicit wrapping.
    message << actionId << QVariant::fromValue(keys) << flags;
    const QDBusReply<QList<int>> reply = ask(bus_, message, timeoutMilliseconds);
    // An error or a reply of another type becomes an empty list, which callers read as no key
    // granted.
    return reply.isValid() ? reply.value() : QList<int>();
}

void KGlobalAccel::setInactive(const QStringList& actionId) const {
    QDBusMessage message = call("setInactive");
    message << actionId;
    ask(bus_, message, timeoutMilliseconds);
}

bool KGlobalAccel::connectPressed(const QString& component, QObject* receiver, const char* slot) {
    QDBusMessage message = call("getComponent");
    message << component;
    // Presses are signalled on the component's own object path, so that path is asked for first;
    // without a valid one nothing is connected.
    const QDBusReply<QDBusObjectPath> path = ask(bus_, message, timeoutMilliseconds);
    return path.isValid() && bus_.connect(service, path.value().path(),
                                          QStringLiteral("org.kde.kglobalaccel.Component"),
                                          QStringLiteral("globalShortcutPressed"), receiver, slot);
}

} // namespace velquin
