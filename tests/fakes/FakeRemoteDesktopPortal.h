#pragma once

// The desktop portal's RemoteDesktop interface on the test's private session bus, on a connection
// of its own: it opens keyboard sessions as a desktop does (each request answered by a Response
// signal on the request's path), records what it was asked, and answers each key event a moment
// later, noting whether a new one came before the last one was answered.

#include "PortalRequestAnswers.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace velquin::fakes {

class FakeRemoteDesktopPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
    Q_PROPERTY(uint version READ version)
public:
    struct Event {
        bool keysym = false; ///< else an evdev key code
        int code = 0;
        bool pressed = false;
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit FakeRemoteDesktopPortal(uint version = 2)
        : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                    QStringLiteral("fake-remote-desktop"))),
          version_(version) {}
    ~FakeRemoteDesktopPortal() override {
        connection_.unregisterService("org.freedesktop.portal.Desktop");
        connection_.unregisterObject("/org/freedesktop/portal/desktop");
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-remote-desktop"));
    }
    bool start() {
        return connection_.registerObject("/org/freedesktop/portal/desktop", this,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllProperties) &&
               connection_.registerService("org.freedesktop.portal.Desktop");
    }
    uint version() const { return version_; }

    /// The desktop ends the session (the user revoked it, or logged out).
    void closeSession() {
        closed_ << session_;
        connection_.send(
            QDBusMessage::createSignal(session_, "org.freedesktop.portal.Session", "Closed")
            << QVariantMap());
    }

    /// The response Start gives: 0 granted, 1 refused by the user.
    uint startResponse = 0;
    int sessionsCreated = 0;
    QList<QVariantMap> selectOptions;
    QList<Event> events;
    /// Key events that came while an earlier one was still unanswered.
    int overlapping = 0;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        ++sessionsCreated;
        session_ =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(portalSender(message), options.value("session_handle_token").toString());
        return respond(message, options, 0, {{"session_handle", session_}});
    }
    QDBusObjectPath SelectDevices(const QDBusObjectPath&, const QVariantMap& options,
                                  const QDBusMessage& message) {
        selectOptions << options;
        return respond(message, options, 0, {});
    }
    QDBusObjectPath Start(const QDBusObjectPath&, const QString&, const QVariantMap& options,
                          const QDBusMessage& message) {
        QVariantMap results{{"devices", uint(1)}};
        if (version_ >= 2 && selectOptions.last().value("persist_mode").toUInt() == 2)
            results.insert("restore_token", QStringLiteral("token-%1").arg(sessionsCreated));
        return respond(message, options, startResponse, results);
    }
    void NotifyKeyboardKeysym(const QDBusObjectPath& session, const QVariantMap&, int keysym,
                              uint state, const QDBusMessage& message) {
        key(session, {true, keysym, state == 1}, message);
    }
    void NotifyKeyboardKeycode(const QDBusObjectPath& session, const QVariantMap&, int keycode,
                               uint state, const QDBusMessage& message) {
        key(session, {false, keycode, state == 1}, message);
    }

private:
    QDBusObjectPath respond(const QDBusMessage& message, const QVariantMap& options, uint response,
                            const QVariantMap& results) {
        return answerRequest(connection_, this, message, options, response, results);
    }

    void key(const QDBusObjectPath& session, const Event& event, const QDBusMessage& message) {
        if (session.path() != session_ || closed_.contains(session.path())) {
            connection_.send(message.createErrorReply(QDBusError::AccessDenied, "No such session"));
            return;
        }
        if (unanswered_ > 0)
            ++overlapping;
        ++unanswered_;
        events << event;
        message.setDelayedReply(true);
        QTimer::singleShot(2, this, [this, message] {
            --unanswered_;
            connection_.send(message.createReply());
        });
    }

    QDBusConnection connection_;
    uint version_;
    QString session_;
    QStringList closed_;
    int unanswered_ = 0;
};

} // namespace velquin::fakes
