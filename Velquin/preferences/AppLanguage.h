#pragma once

#include "platform/EnumTable.h"

namespace velquin {

/// The interface language the user forces, or the desktop's choice (`system`).
enum class AppLanguage { system, fr, en, es, de };

namespace appLanguage {
/// The cases in their order, stored by the language's code, or "system".
inline constexpr EnumTable<AppLanguage, 5> table{{{{AppLanguage::system, "system"},
                                                   {AppLanguage::fr, "fr"},
                                                   {AppLanguage::en, "en"},
                                                   {AppLanguage::es, "es"},
                                                   {AppLanguage::de, "de"}}}};
inline constexpr std::array<AppLanguage, 5> all = table.all();
inline QString key(AppLanguage language) {
    return table.key(language);
}
inline std::optional<AppLanguage> fromKey(const QString& key) {
    return table.fromKey(key);
}
/// The name shown in the language choice: each language in its own words; `system` localized.
QString displayName(AppLanguage language);
/// The flag emoji shown before the name.
QString flag(AppLanguage language);
/// The code written to the language preference; none for `system`.
std::optional<QString> code(AppLanguage language);
} // namespace appLanguage

} // namespace velquin
