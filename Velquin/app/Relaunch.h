#pragma once

#include <QString>

namespace velquin {

/// Starts `program`, a new Velquin that takes over once this one has quit; false when it could
/// not start (this one must then stay).
bool relaunch(const QString& program);

} // namespace velquin
