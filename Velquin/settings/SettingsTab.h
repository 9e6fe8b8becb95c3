#pragma once

#include "platform/EnumTable.h"

#include <QColor>

namespace velquin {

/// The tabs of the settings window, in the sidebar's order.
enum class SettingsTab { general, typing, capture, permissions, updates };

namespace settingsTab {
inline constexpr EnumTable<SettingsTab, 5> table{{{{SettingsTab::general, "general"},
                                                   {SettingsTab::typing, "typing"},
                                                   {SettingsTab::capture, "capture"},
                                                   {SettingsTab::permissions, "permissions"},
                                                   {SettingsTab::updates, "updates"}}}};
inline constexpr std::array<SettingsTab, 5> all = table.all();
inline QString key(SettingsTab tab) {
    return table.key(tab);
}
inline std::optional<SettingsTab> fromKey(const QString& key) {
    return table.fromKey(key);
}
QString title(SettingsTab tab);
QString subtitle(SettingsTab tab);
QString symbol(SettingsTab tab);
QColor accent(SettingsTab tab);
} // namespace settingsTab

} // namespace velquin
