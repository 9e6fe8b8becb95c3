/*
 * Answers questions about the GNOME session from the names on the bus and the output of
 * `gsettings`; any failure reads as no.
 */
#include "gnome/GnomeShellSettings.h"

#include <QDBusConnectionInterface>
#include <QProcess>

namespace velquin {

bool gnomeShellRuns(const QDBusConnection& bus) {
    // The connection is tested first, since without one there is no bus interface to ask.
    return bus.isConnected() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.Shell")).value();
}

bool gnomeShellHasSetting(const QDBusConnection& bus, const QString& schema, const QString& key,
                          const QString& gsettings) {
    if (!gnomeShellRuns(bus))
        return false;
    QProcess process;
    process.start(gsettings, {QStringLiteral("list-keys"), schema});
    // Whole lines are compared, so "mru-sources" does not pass for "sources".
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0 &&
           QString::fromUtf8(process.readAllStandardOutput())
               .split(QLatin1Char('\n'))
               .contains(key);
}

} // namespace velquin
