#include "preferences/AppLanguage.h"

#include "i18n/Localization.h"

namespace velquin::appLanguage {

QString displayName(AppLanguage language) {
    switch (language) {
    case AppLanguage::system:
        return text("settings.language.system");
    case AppLanguage::fr:
        return QStringLiteral("Français");
    case AppLanguage::en:
        return QStringLiteral("English");
    case AppLanguage::es:
        return QStringLiteral("Español");
    case AppLanguage::de:
        return QStringLiteral("Deutsch");
    }
    return {};
}

QString flag(AppLanguage language) {
    switch (language) {
    case AppLanguage::system:
        return QStringLiteral("\U0001F310");
    case AppLanguage::fr:
        return QStringLiteral("\U0001F1EB\U0001F1F7");
    case AppLanguage::en:
        return QStringLiteral("\U0001F1EC\U0001F1E7");
    case AppLanguage::es:
        return QStringLiteral("\U0001F1EA\U0001F1F8");
    case AppLanguage::de:
        return QStringLiteral("\U0001F1E9\U0001F1EA");
    }
    return {};
}

std::optional<QString> code(AppLanguage language) {
    if (language == AppLanguage::system)
        return std::nullopt;
    return key(language);
}

} // namespace velquin::appLanguage
