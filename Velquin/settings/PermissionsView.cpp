#include "PermissionsView.h"

#include "PermissionRow.h"
#include "design/DesignLabel.h"
#include "design/HintText.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "design/RowDivider.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"

#include <QVBoxLayout>

namespace velquin {

PermissionsView::PermissionsView(bool accessibility, bool screenRecording, Permissions& permissions,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* access =
        new PreferenceGroup(text("permissions.intro"), "security", Palette::orange());
    accessibilityRow_ = access->add(new PermissionRow(
        text("permissions.accessibility"), text("permissions.accessibility.detail"),
        "keyboard", Palette::violet(), accessibility, [&permissions] {
            permissions.requestAccessibility();
            permissions.openAccessibilitySettings();
        }));
    access->add(new RowDivider);
    screenRow_ = access->add(
        new PermissionRow(text("permissions.screen"), text("permissions.screen.detail"),
                          "highlight_alt", Palette::teal(), screenRecording, [&permissions] {
                              permissions.requestScreenRecording();
                              permissions.openScreenRecordingSettings();
                          }));
    access->add(new HintText(text("permissions.hint"), "info", Palette::blue(), 0));
    column->addWidget(access);

    auto* privacy =
        new PreferenceGroup(text("permissions.privacy.title"), "lock", Palette::green());
    auto* note = new DesignLabel(text("permissions.privacy.text"), 12.5, QFont::Normal,
                                 DesignLabel::Tone::secondary);
    note->setWordWrap(true);
    privacy->addIndented(note, 38);
    column->addWidget(privacy);
}

} // namespace velquin
