#pragma once

#include <QDBusConnection>

namespace velquin {

/// Whether GNOME's own portal back end on `bus` keeps global shortcuts for applications (GNOME
/// 48 and later). Where it does not, a portal that offers shortcuts all the same has them from
/// another desktop's back end installed beside GNOME's, which cannot take keys under GNOME Shell.
bool gnomePortalKeepsShortcuts(const QDBusConnection& bus);

} // namespace velquin
