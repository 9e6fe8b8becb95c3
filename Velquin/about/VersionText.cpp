/*
 * Builds the version line for display; the overload without arguments passes this build's
 * constants through the other one.
 */
#include "about/VersionText.h"

#include "AppInfo.h"
#include "i18n/Localization.h"

namespace velquin {

QString versionText(const QString& version, const QString& buildNumber) {
    const auto shown = [](const QString& value) {
        // A value of nothing but spaces counts as empty; others stay untrimmed.
        return value.trimmed().isEmpty() ? QStringLiteral("?") : value;
    };
    return text("about.version").arg(shown(version), shown(buildNumber));
}

QString versionText() {
    return versionText(QString::fromLatin1(appInfo::version),
                       QString::fromLatin1(appInfo::buildNumber));
}

} // namespace velquin
