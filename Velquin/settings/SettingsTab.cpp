#include "SettingsTab.h"

#include "design/Palette.h"
#include "i18n/Localization.h"

namespace velquin::settingsTab {

namespace {
struct Row {
    SettingsTab tab;
    const char* title;
    const char* subtitle;
    const char* symbol;
    // A function, not a colour: it is called each time the accent is asked for.
    QColor (*accent)();
};
const Row rows[] = {
    {SettingsTab::general, "settings.tab.general", "settings.subtitle.general", "settings",
     &Palette::blue},
    {SettingsTab::typing, "settings.tab.typing", "settings.subtitle.typing", "keyboard",
     &Palette::violet},
    {SettingsTab::capture, "settings.tab.capture", "settings.subtitle.capture", "document_scanner",
     &Palette::teal},
    {SettingsTab::permissions, "settings.tab.permissions", "settings.subtitle.permissions",
     "front_hand", &Palette::orange},
    {SettingsTab::updates, "settings.tab.updates", "settings.subtitle.updates", "sync",
     &Palette::green},
};
// There is no range check; the value must be a declared tab.
const Row& row(SettingsTab tab) {
    return rows[int(tab)];
}
} // namespace

QString title(SettingsTab tab) {
    return text(row(tab).title);
}
QString subtitle(SettingsTab tab) {
    return text(row(tab).subtitle);
}
QString symbol(SettingsTab tab) {
    return QString::fromLatin1(row(tab).symbol);
}
QColor accent(SettingsTab tab) {
    return row(tab).accent();
}

} // namespace velquin::settingsTab
