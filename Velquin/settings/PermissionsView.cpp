#include "PermissionsView.h"

#include "PermissionRow.h"
#include "commands/Shortcuts.h"
#include "design/DesignLabel.h"
#include "design/HintText.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "design/RowDivider.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"

#include <QVBoxLayout>

namespace velquin {

// The route is looked at first, and the consent counts only for the portal. With the portal,
// consent granted and kept false, the text is "permissions.typing.grantedForSession"; with x11 it
// is the accessibility text whatever the consent.
QString PermissionsView::typingDetail(SessionAccess::TypingRoute route,
                                      SessionAccess::Consent consent, bool kept) {
    using Route = SessionAccess::TypingRoute;
    using Consent = SessionAccess::Consent;
    switch (route) {
    case Route::x11:
        return text("permissions.accessibility.detail");
    case Route::virtualKeyboard:
        return text("permissions.typing.virtualKeyboard");
    case Route::none:
        return text("permissions.typing.none");
    // Leaves the switch without a text, since here the consent has to decide.
    case Route::portal:
        break;
    }
    switch (consent) {
    case Consent::granted:
        return text(kept ? "permissions.typing.granted" : "permissions.typing.grantedForSession");
    case Consent::refused:
        return text("permissions.typing.refused");
    // Both cases share the closing return, where kept tells whether the desktop will ask once or
    // in each session.
    case Consent::notAsked:
    case Consent::notNeeded:
        break;
    }
    return text(kept ? "permissions.typing.notAsked" : "permissions.typing.askedEachSession");
}

// One bad shortcut is enough for false: if typing works but capture is taken, the whole row reads
// as missing.
bool PermissionsView::shortcutsWork(const Shortcuts& shortcuts) {
    for (const Shortcuts::Command command :
         {Shortcuts::Command::typeClipboard, Shortcuts::Command::captureText}) {
        if (shortcuts.isTaken(command) || shortcuts.isUnbound(command))
            return false;
    }
    return true;
}

QString PermissionsView::shortcutsDetail(const Shortcuts& shortcuts) {
    // Checked before the binding, so a taken or unbound shortcut is reported as missing however
    // the keys are bound.
    if (!shortcutsWork(shortcuts))
        return text("permissions.shortcuts.missing");
    switch (shortcuts.binding()) {
    case HotkeyService::Binding::application:
        break;
    case HotkeyService::Binding::desktop:
        // Both key texts go in through one arg() call, so a percent sign in the first cannot be
        // mistaken for the place of the second.
        return text("permissions.shortcuts.desktop")
            .arg(Shortcuts::keysText(Shortcuts::Command::typeClipboard),
                 Shortcuts::keysText(Shortcuts::Command::captureText));
    // Both commands must be bound for the "user" text; with only one of them bound the row still
    // asks the user to bind them.
    case HotkeyService::Binding::user:
        // What the user bound is known where Velquin can read the desktop's settings.
        return text(shortcuts.isBound(Shortcuts::Command::typeClipboard) &&
                            shortcuts.isBound(Shortcuts::Command::captureText)
                        ? "permissions.shortcuts.user"
                        : "permissions.shortcuts.bindYourself");
    }
    return text("permissions.shortcuts.application")
        .arg(Shortcuts::keysText(Shortcuts::Command::typeClipboard),
             Shortcuts::keysText(Shortcuts::Command::captureText));
}

PermissionsView::PermissionsView(bool typingAccess, bool screenAccess, Permissions& permissions,
                                 const Shortcuts& shortcuts, std::function<void()> showShortcuts,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* access = new PreferenceGroup(text("permissions.intro"), "security", Palette::orange());
    using Route = SessionAccess::TypingRoute;
    const Route route = permissions.typingRoute();
    typingRow_ = access->add(new PermissionRow(
        text("permissions.accessibility"),
        typingDetail(route, permissions.typingConsent(), permissions.typingConsentKept()),
        "keyboard", Palette::violet(), typingAccess,
        [&permissions, route] {
            permissions.requestTypingAccess();
            // The desktop's own dialog asks; elsewhere the help page says what is missing.
            if (route != Route::portal)
                permissions.openTypingAccessHelp();
        },
        route == Route::portal ? text("permissions.askAgain") : QString()));
    access->add(new RowDivider);
    screenRow_ = access->add(new PermissionRow(text("permissions.screen"),
                                               text("permissions.screen.detail"), "highlight_alt",
                                               Palette::teal(), screenAccess, [&permissions] {
                                                   permissions.requestScreenAccess();
                                                   permissions.openScreenAccessHelp();
                                               }));
    access->add(new RowDivider);
    // The shortcuts: where they are kept, and whether each works.
    shortcutsRow_ = access->add(
        new PermissionRow(text("settings.shortcuts"), shortcutsDetail(shortcuts),
                          "keyboard_command_key", Palette::indigo(), shortcutsWork(shortcuts),
                          std::move(showShortcuts), text("permissions.shortcuts.open")));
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
