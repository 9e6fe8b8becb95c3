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

QString PermissionsView::typingDetail(SessionAccess::TypingRoute route,
                                      SessionAccess::Consent consent) {
    using Route = SessionAccess::TypingRoute;
    using Consent = SessionAccess::Consent;
    switch (route) {
    case Route::x11:
        return text("permissions.accessibility.detail");
    case Route::virtualKeyboard:
        return text("permissions.typing.virtualKeyboard");
    case Route::none:
        return text("permissions.typing.none");
    case Route::portal:
        break;
    }
    switch (consent) {
    case Consent::granted:
        return text("permissions.typing.granted");
    case Consent::refused:
        return text("permissions.typing.refused");
    case Consent::notAsked:
    case Consent::notNeeded:
        break;
    }
    return text("permissions.typing.notAsked");
}

PermissionsView::PermissionsView(bool accessibility, bool screenRecording, Permissions& permissions,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* access = new PreferenceGroup(text("permissions.intro"), "security", Palette::orange());
    using Route = SessionAccess::TypingRoute;
    const Route route = permissions.typingRoute();
    accessibilityRow_ = access->add(new PermissionRow(
        text("permissions.accessibility"), typingDetail(route, permissions.typingConsent()),
        "keyboard", Palette::violet(), accessibility,
        [&permissions, route] {
            permissions.requestAccessibility();
            // The desktop's own dialog asks; elsewhere the help page says what is missing.
            if (route != Route::portal)
                permissions.openAccessibilitySettings();
        },
        route == Route::portal ? text("permissions.askAgain") : QString()));
    access->add(new RowDivider);
    screenRow_ = access->add(new PermissionRow(text("permissions.screen"),
                                               text("permissions.screen.detail"), "highlight_alt",
                                               Palette::teal(), screenRecording, [&permissions] {
                                                   permissions.requestScreenRecording();
                                                   permissions.openScreenRecordingSettings();
                                               }));
    access->add(
        new HintText(text(route == Route::x11 ? "permissions.hint" : "permissions.hint.wayland"),
                     "info", Palette::blue(), 0));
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
