#pragma once

#include <QString>

namespace velquin {

/// Where a desktop application serves org.freedesktop.Application: its id with dots as slashes
/// ("app.velquin.Velquin" → "/app/velquin/Velquin").
inline QString applicationObjectPath(const QString& appId) {
    return QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace velquin
