/*
 * Turns a typing request into a run of KeyboardTyper and reports how it ends. Clipboard text is
 * read through a callback and then takes the same path as history text in typeText(), which checks
 * the permission, then the layout, then asks the typer to start. A failed check ends the request
 * before anything is typed. Later outcomes come back through a callback that posts a notification,
 * except for a completed run, which stays silent.
 */
#include "commands/TypingCommand.h"

#include "commands/Notifier.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"
#include "platform/Pasteboard.h"
#include "settings/Settings.h"
#include "typing/KeyboardTyper.h"

#include <QPointer>

namespace velquin {

TypingCommand::TypingCommand(Settings& settings, KeyboardTyper& typer, Pasteboard& pasteboard,
                             Permissions& permissions, Notifier& notifier, QObject* parent)
    : QObject(parent), settings_(settings), typer_(typer), pasteboard_(pasteboard),
      permissions_(permissions), notifier_(notifier) {
    connect(&typer_, &KeyboardTyper::typingChanged, this, &TypingCommand::typingChanged);
}

void TypingCommand::stop() {
    typer_.stop();
}

bool TypingCommand::isTyping() const {
    return typer_.isTyping();
}

QString TypingCommand::characterList(const QString& characters) {
    QStringList shown;
    // Split by code point, so a character outside the basic plane, such as an emoji, counts once
    // and is not cut into two surrogates.
    for (const char32_t c : characters.toUcs4())
        shown << QString::fromUcs4(&c, 1);
    // Exactly 12 characters are listed in full; 13 are cut to the first 12, with the ellipsis as a
    // thirteenth entry.
    if (shown.size() > listedCharactersMax) {
        shown.resize(listedCharactersMax);
        shown << QStringLiteral("…");
    }
    return shown.join(QLatin1Char(' '));
}

double TypingCommand::typingWait(bool fromShortcut, TypingDelay delay) {
    return fromShortcut ? 0.3 : typingDelay::delaySeconds(delay);
}

void TypingCommand::typeClipboard(bool fromShortcut) {
    // A run under way refuses the request anyway: the clipboard need not be read for it.
    if (typer_.isTyping()) {
        notifier_.post(text("notify.busy.title"), text("notify.busy.body"));
        return;
    }
    // The answer may arrive after this object is gone, so the callback holds it weakly and checks
    // before use.
    QPointer<TypingCommand> self(this);
    pasteboard_.read({}, maximumTextLength,
                     [self, fromShortcut](const std::optional<PasteboardContent>& content) {
                         if (!self)
                             return;
                         // No answer in time from the clipboard's owner counts as no text.
                         if (!content || !content->text || content->text->isEmpty()) {
                             self->notifier_.post(text("notify.nothingToType.title"),
                                                  text("notify.nothingToType.body"));
                             return;
                         }
                         self->typeText(*content->text, fromShortcut);
                     });
}

void TypingCommand::typeText(const QString& typed, bool fromShortcut) {
    if (!permissions_.accessibilityGranted()) {
        permissions_.requestAccessibility();
        // This is an alert because post() stays silent while notifications are not authorized. Its
        // button is pressed later, so the action captures Permissions itself and does not depend
        // on this TypingCommand; Permissions must still exist then.
        Permissions& permissions = permissions_;
        notifier_.alert(text("alert.accessibility.title"), text("alert.accessibility.message"),
                        [&permissions] { permissions.openAccessibilitySettings(); });
        return;
    }
    // Where the desktop types through its own layout, a character it has no key for would be
    // dropped while the rest goes on: nothing is typed then, and the user learns which ones.
    if (const QString lacking = typer_.lacking(typed); !lacking.isEmpty()) {
        notifier_.post(text("notify.layoutLacks.title"),
                       text("notify.layoutLacks.body").arg(characterList(lacking)));
        return;
    }
    QPointer<Notifier> notifier(&notifier_);
    // The result says only whether the run was accepted; how it ended goes to the callback. The
    // check in typeClipboard() does not replace this one: a run may start while the clipboard is
    // being read, and history text does not pass through that check.
    const bool accepted = typer_.type(
        typed, settings_.typingSpeed(), typingWait(fromShortcut, settings_.typingDelay()),
        [notifier](KeyboardTyper::Outcome outcome) {
            if (!notifier)
                return;
            switch (outcome) {
            case KeyboardTyper::Outcome::completed:
                break;
            case KeyboardTyper::Outcome::cancelled:
                notifier->post(text("notify.cancelled.title"), QString());
                break;
            case KeyboardTyper::Outcome::keysHeld:
                notifier->post(text("notify.keysHeld.title"), text("notify.keysHeld.body"));
                break;
            case KeyboardTyper::Outcome::notStarted:
                notifier->post(text("notify.notStarted.title"), text("notify.notStarted.body"));
                break;
            case KeyboardTyper::Outcome::lost:
                notifier->post(text("notify.typingLost.title"), text("notify.typingLost.body"));
                break;
            }
        });
    if (!accepted)
        notifier_.post(text("notify.busy.title"), text("notify.busy.body"));
}

} // namespace velquin
