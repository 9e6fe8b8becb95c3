#pragma once

#include <QString>
#include <array>
#include <optional>

namespace velquin {

/// The interface language the user forces, or the desktop's choice (`system`).
enum class AppLanguage { system, fr, en, es, de };

namespace appLanguage {
inline constexpr std::array<AppLanguage, 5> allCases{
    AppLanguage::system, AppLanguage::fr, AppLanguage::en, AppLanguage::es, AppLanguage::de};
QString rawValue(AppLanguage language);
std::optional<AppLanguage> fromRawValue(const QString& raw);
/// The name shown in the language choice: each language in its own words; `system` localized.
QString displayName(AppLanguage language);
/// The flag emoji shown before the name.
QString flag(AppLanguage language);
/// The code written to the language preference; none for `system`.
std::optional<QString> code(AppLanguage language);
} // namespace appLanguage

} // namespace velquin
