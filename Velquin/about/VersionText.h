#pragma once

#include <QString>

namespace velquin {

/// The version as Velquin shows it: "about.version" with the version and the build number ("?"
/// for one that is empty).
QString versionText(const QString& version, const QString& buildNumber);
/// The same for this build.
QString versionText();

} // namespace velquin
