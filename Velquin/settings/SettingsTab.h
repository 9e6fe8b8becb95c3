#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace velquin {

/// The tabs of the settings window, in the sidebar's order.
enum class SettingsTab { general, typing, capture, permissions, updates };

namespace settingsTab {
const QList<SettingsTab>& allCases();
QString rawValue(SettingsTab tab);
std::optional<SettingsTab> fromRawValue(const QString& raw);
QString title(SettingsTab tab);
QString subtitle(SettingsTab tab);
QString symbol(SettingsTab tab);
QColor accent(SettingsTab tab);
} // namespace settingsTab

} // namespace velquin
