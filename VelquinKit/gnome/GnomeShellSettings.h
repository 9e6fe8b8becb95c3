#pragma once

#include <QDBusConnection>
#include <QString>

namespace velquin {

/// Whether GNOME Shell runs on `bus`.
bool gnomeShellRuns(const QDBusConnection& bus);

/// Whether GNOME Shell runs on `bus` and GNOME's settings schema `schema` has the key `key`, as
/// `gsettings` lists them: what Velquin asks before using GNOME's own ways.
bool gnomeShellHasSetting(const QDBusConnection& bus, const QString& schema, const QString& key,
                          const QString& gsettings = QStringLiteral("gsettings"));

} // namespace velquin
