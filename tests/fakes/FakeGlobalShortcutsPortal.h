#pragma once

// The desktop portal's GlobalShortcuts interface and its application registry on the test's
// private session bus, on a connection of its own. It keeps the shortcuts bound for the
// application as a desktop does, answers each request with a Response signal on the request's
// path, and records what it was asked.

#include "freedesktop/PortalShortcuts.h"

#include "PortalRequestAnswers.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <optional>

namespace velquin::fakes {

class FakeGlobalShortcutsPortal;

/// org.freedesktop.host.portal.Registry: the application id of a program that is not sandboxed,
/// refused once the program made another call (the portal chose an id for it then).
class FakePortalRegistry : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.host.portal.Registry")
public:
    FakePortalRegistry(QObject* parent, QDBusConnection& connection)
        : QDBusAbstractAdaptor(parent), connection_(connection) {}
    QString appId;
    QStringList callers;
    QStringList registered;

public slots:
    void Register(const QString& id, const QVariantMap&, const QDBusMessage& message) {
        if (callers.contains(message.service())) {
            message.setDelayedReply(true);
            connection_.send(message.createErrorReply(
                QDBusError::AccessDenied, "Connection already associated with an application"));
            return;
        }
        registered << message.service();
        appId = id;
    }

private:
    QDBusConnection& connection_;
};

class FakeGlobalShortcutsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    FakeGlobalShortcutsPortal()
        : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                    QStringLiteral("fake-global-shortcuts"))) {
        registry = new FakePortalRegistry(this, connection_);
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
    }
    ~FakeGlobalShortcutsPortal() override {
        connection_.unregisterService("org.freedesktop.portal.Desktop");
        connection_.unregisterObject("/org/freedesktop/portal/desktop");
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-global-shortcuts"));
    }
    bool start() {
        return connection_.registerObject("/org/freedesktop/portal/desktop", this,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllProperties |
                                              QDBusConnection::ExportAdaptors) &&
               connection_.registerService("org.freedesktop.portal.Desktop");
    }
    uint version() const { return 1; }

    /// The shortcuts the desktop keeps for the application, with their keys.
    QList<PortalShortcut> kept;
    /// What BindShortcuts answers: its response code, and the ids it gives keys (all it was
    /// asked for when unset).
    uint bindResponse = 0;
    std::optional<QStringList> bindGives;
    /// Each BindShortcuts' shortcuts (each opens the desktop's dialog).
    QList<QList<PortalShortcut>> binds;
    int lists = 0;
    FakePortalRegistry* registry = nullptr;

    /// The user pressed the keys of `id`.
    void activate(const QString& id) {
        connection_.send(QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                    "org.freedesktop.portal.GlobalShortcuts",
                                                    "Activated")
                         << QVariant::fromValue(QDBusObjectPath(session_)) << id << qulonglong(0)
                         << QVariantMap());
    }
    /// The user changed the shortcuts in the desktop's settings: `ids` keep keys.
    void change(const QStringList& ids) {
        QList<PortalShortcut> shortcuts;
        for (const QString& id : ids)
            shortcuts << PortalShortcut{id, {{"trigger_description", "Ctrl+Alt+X"}}};
        kept = shortcuts;
        connection_.send(
            QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                       "org.freedesktop.portal.GlobalShortcuts", "ShortcutsChanged")
            << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts));
    }
    QString session() const { return session_; }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        registry->callers << message.service();
        session_ =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(portalSender(message), options.value("session_handle_token").toString());
        return respond(message, options, 0, {{"session_handle", session_}});
    }
    QDBusObjectPath ListShortcuts(const QDBusObjectPath&, const QVariantMap& options,
                                  const QDBusMessage& message) {
        ++lists;
        return respond(message, options, 0, {{"shortcuts", QVariant::fromValue(kept)}});
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath&,
                                  const QList<velquin::PortalShortcut>& shortcuts, const QString&,
                                  const QVariantMap& options, const QDBusMessage& message) {
        binds << shortcuts;
        QList<PortalShortcut> given;
        for (const PortalShortcut& shortcut : std::as_const(shortcuts)) {
            if (bindGives && !bindGives->contains(shortcut.id))
                continue;
            given << PortalShortcut{
                shortcut.id,
                {{"description", shortcut.properties.value("description")},
                 {"trigger_description", shortcut.properties.value("preferred_trigger")}}};
        }
        kept = given;
        return respond(message, options, bindResponse, {{"shortcuts", QVariant::fromValue(given)}});
    }

private:
    QDBusObjectPath respond(const QDBusMessage& message, const QVariantMap& options, uint response,
                            const QVariantMap& results) {
        return answerRequest(connection_, this, message, options, response, results);
    }

    QDBusConnection connection_;
    QString session_;
};

} // namespace velquin::fakes
