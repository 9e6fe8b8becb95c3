#include "kde/KGlobalAccel.h"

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

} // namespace

bool KGlobalAccel::offered() const {
    return bus_.isConnected() && bus_.interface()->isServiceRegistered(service).value();
}

bool KGlobalAccel::doRegister(const QStringList& actionId) const {
    QDBusMessage message = call("doRegister");
    message << actionId;
    return bus_.call(message, QDBus::Block, timeoutMilliseconds).type() ==
           QDBusMessage::ReplyMessage;
}

QList<int> KGlobalAccel::setShortcut(const QStringList& actionId, const QList<int>& keys,
                                     uint flags) const {
    QDBusMessage message = call("setShortcut");
    message << actionId << QVariant::fromValue(keys) << flags;
    const QDBusReply<QList<int>> reply = bus_.call(message, QDBus::Block, timeoutMilliseconds);
    return reply.isValid() ? reply.value() : QList<int>();
}

void KGlobalAccel::setInactive(const QStringList& actionId) const {
    QDBusMessage message = call("setInactive");
    message << actionId;
    bus_.call(message, QDBus::Block, timeoutMilliseconds);
}

bool KGlobalAccel::connectPressed(const QString& component, QObject* receiver, const char* slot) {
    QDBusMessage message = call("getComponent");
    message << component;
    const QDBusReply<QDBusObjectPath> path = bus_.call(message, QDBus::Block, timeoutMilliseconds);
    return path.isValid() && bus_.connect(service, path.value().path(),
                                          QStringLiteral("org.kde.kglobalaccel.Component"),
                                          QStringLiteral("globalShortcutPressed"), receiver, slot);
}

} // namespace velquin
