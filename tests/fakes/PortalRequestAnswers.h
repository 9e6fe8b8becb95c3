#pragma once

// How the fake desktop portals answer a call that returns a request: with the request's path,
// then, a moment later, a Response signal on it, as the real portal does.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace velquin::fakes {

/// The caller's unique name as the portal writes it in object paths (":1.42" → "1_42").
inline QString portalSender(const QDBusMessage& message) {
    return message.service().mid(1).replace('.', '_');
}

/// Answers `message`, whose options hold its handle token, with the request's path; the
/// Response signal follows on `connection` once `context`'s thread runs its events.
inline QDBusObjectPath answerRequest(QDBusConnection connection, QObject* context,
                                     const QDBusMessage& message, const QVariantMap& options,
                                     uint response, const QVariantMap& results) {
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(portalSender(message), options.value("handle_token").toString());
    QTimer::singleShot(5, context, [connection, path, response, results]() mutable {
        connection.send(
            QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response")
            << response << results);
    });
    return QDBusObjectPath(path);
}

} // namespace velquin::fakes
