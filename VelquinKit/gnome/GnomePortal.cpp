/*
 * Asks GNOME's portal back end to describe its object on the bus, and looks for the global
 * shortcuts interface in the XML it returns.
 */
#include "gnome/GnomePortal.h"

#include <QDBusMessage>

namespace velquin {

bool gnomePortalKeepsShortcuts(const QDBusConnection& bus) {
    const QDBusMessage introspect = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.impl.portal.desktop.gnome"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage reply = bus.call(introspect, QDBus::Block, 2000);
    // An error or no reply within two seconds counts as no. The quotes match the whole interface
    // name.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().toString().contains(
               QLatin1String("\"org.freedesktop.impl.portal.GlobalShortcuts\""));
}

} // namespace velquin
