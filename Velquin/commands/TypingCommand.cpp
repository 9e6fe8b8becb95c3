/*
 * Turns a request to type into a run of the typer and tells the user when it could not be carried
 * out. A clipboard request is first turned away if a run is under way, then the text is read, then
 * access and missing keys are checked before the typer gets it. The clipboard and the typer both
 * answer through callbacks, which hold a guarded pointer and give up if this object is gone.
 * Whether the text is concealed travels along with it, so that notifications can count its
 * characters instead of showing them.
 */
#include "commands/TypingCommand.h"

#include "history/ClipboardHistory.h"
#include "i18n/LayoutNames.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "platform/Clipboard.h"
#include "platform/Logging.h"
#include "preferences/Settings.h"
#include "typing/KeyboardTyper.h"
#include "typing/ReceivingLayout.h"

#include <QLocale>
#include <QPointer>
#include <memory>

namespace velquin {

TypingCommand::TypingCommand(Settings& settings, KeyboardTyper& typer,
                             ReceivingLayout& receivingLayout, Clipboard& clipboard,
                             Permissions& permissions, Notifier& notifier, QObject* parent)
    : QObject(parent), settings_(settings), typer_(typer), receivingLayout_(receivingLayout),
      clipboard_(clipboard), permissions_(permissions), notifier_(notifier) {
    connect(&typer_, &KeyboardTyper::typingChanged, this, &TypingCommand::typingChanged);
    // menuTitle reads the layout anew on each call, so a menu has to be told when to ask again. No
    // other setting goes into the title.
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(Settings::Keys::typingLayout))
            emit menuTitleChanged();
    });
}

void TypingCommand::stop() {
    typer_.stop();
}

bool TypingCommand::isTyping() const {
    return typer_.isTyping();
}

// Beyond the maximum, the rest is given as a number: three characters more than
// listedCharactersMax give the first listedCharactersMax, separated by spaces, then the "more"
// text with 3.
QString TypingCommand::characterList(const QStringList& characters) {
    if (characters.size() <= listedCharactersMax)
        return characters.join(QLatin1Char(' '));
    return characters.first(listedCharactersMax).join(QLatin1Char(' ')) + QLatin1Char(' ') +
           text("notify.lacks.more").arg(characters.size() - listedCharactersMax);
}

QString TypingCommand::menuTitle() const {
    const std::optional<XkbLayoutName> layout = settings_.typingLayout();
    if (!layout)
        return text("menu.type");
    return text("menu.type.layout").arg(LayoutNames::displayName(*layout));
}

double TypingCommand::typingWait(bool fromShortcut, TypingDelay delay) {
    return fromShortcut ? 0.3 : typingDelay::delaySeconds(delay);
}

void TypingCommand::typeClipboard(bool fromShortcut, const std::optional<XkbLayoutName>& layout) {
    // A run under way refuses the request anyway: the clipboard need not be read for it. Where
    // Escape cannot be watched, the shortcut pressed again is the way to stop it.
    if (typer_.isTyping()) {
        if (fromShortcut && !typer_.escapeStops()) {
            stop();
            return;
        }
        notifier_.post(text("notify.busy.title"), text("notify.busy.body"));
        return;
    }
    // The last argument allows one second read.
    readAndType(fromShortcut, layout, true);
}

void TypingCommand::readAndType(bool fromShortcut, const std::optional<XkbLayoutName>& layout,
                                bool again) {
    // A read gives nothing when its owner did not answer in time, or when another took over
    // meanwhile: only the second is worth a second read.
    auto changed = std::make_shared<bool>(false);
    // The flag and the connection are shared because the read's callback needs them after this
    // function has returned. The callback ends the watch before anything else, so each read counts
    // only the changes made while it was pending.
    auto watch = std::make_shared<QMetaObject::Connection>(
        connect(&clipboard_, &Clipboard::changed, this, [changed] { *changed = true; }));
    QPointer<TypingCommand> self(this);
    clipboard_.read(
        {ClipboardHistory::passwordManagerHint}, maximumTextLength,
        [self, fromShortcut, layout, again, changed,
         watch](const std::optional<ClipboardContent>& content) {
            QObject::disconnect(*watch);
            if (!self)
                return;
            Notifier& notifier = self->notifier_;
            if (!content) {
                // The second read passes false, so a clipboard that keeps changing ends in the
                // notification below instead of an endless series of reads.
                if (*changed && again) {
                    self->readAndType(fromShortcut, layout, false);
                    return;
                }
                qCDebug(logTyping) << "the clipboard's owner did not give its text in time";
                notifier.post(text("notify.clipboardSilent.title"),
                              text("notify.clipboardSilent.body"));
                return;
            }
            // Comes before the test for an empty text, so an oversized text is reported as too
            // long even if the content carries no text.
            if (content->textTooLong) {
                notifier.post(text("notify.textTooLong.title"),
                              text("notify.textTooLong.body")
                                  .arg(QLocale(interfaceLanguage()).toString(maximumTextLength)));
                return;
            }
            if (!content->text || content->text->isEmpty()) {
                notifier.post(text("notify.nothingToType.title"),
                              text("notify.nothingToType.body"));
                return;
            }
            // Concealment is judged on the very content the text came from, not on what the
            // clipboard holds by now.
            self->typeText(*content->text, fromShortcut, layout,
                           ClipboardHistory::isConcealed(*content));
        });
}

// For a secret text only the count is shown: two missing characters of a password read "2",
// without revealing which they are.
QString TypingCommand::lackingList(const QStringList& characters, bool secret) {
    return secret ? QLocale(interfaceLanguage()).toString(characters.size())
                  : characterList(characters);
}

void TypingCommand::typeText(const QString& typed, bool fromShortcut,
                             const std::optional<XkbLayoutName>& layout, bool secret) {
    // The request ends here and the text is not kept, so the user has to ask again once access is
    // granted. The alert's action captures the permissions object rather than this one, so it does
    // not depend on the command still existing.
    if (!permissions_.typingAccessGranted()) {
        permissions_.requestTypingAccess();
        Permissions& permissions = permissions_;
        notifier_.alert(text("alert.accessibility.title"), text("alert.accessibility.message"),
                        [&permissions] { permissions.openTypingAccessHelp(); });
        return;
    }
    const std::optional<XkbLayoutName> chosen = settings_.typingLayout();
    // A layout passed with the request or one chosen in the settings is enough to skip the check
    // below, provided receivingLayout_ has keys for it.
    const bool forReceivingLayout =
        (layout && receivingLayout_.keys(*layout)) || (chosen && receivingLayout_.keys(*chosen));
    // Where the desktop types through its own layout, a character it has no key for would be
    // dropped while the rest goes on: nothing is typed then, and the user learns which ones. A
    // receiving window's layout is checked the same way once the run knows which window it is.
    if (!forReceivingLayout) {
        QStringList lacking;
        // Goes by code points, not UTF-16 units: an emoji such as U+1F600 takes two units in a
        // QString but has to be listed and counted as one character.
        for (const char32_t c : typer_.lacking(typed).toUcs4())
            lacking << QString::fromUcs4(&c, 1);
        if (!lacking.isEmpty()) {
            notifier_.post(text("notify.layoutLacks.title"),
                           text(secret ? "notify.layoutLacks.secretBody"
                                       : "notify.layoutLacks.body")
                               .arg(lackingList(lacking, secret)));
            // This path returns before a run is started, so the call in the run's callback would
            // not happen.
            tellUnknownLayouts();
            return;
        }
    }
    QPointer<TypingCommand> self(this);
    const bool accepted = typer_.type(
        typed, settings_.typingSpeed(), typingWait(fromShortcut, settings_.typingDelay()),
        receivingLayout_.choiceFor(layout, chosen, settings_.typingLayoutRules()),
        [self, secret](KeyboardTyper::Outcome outcome, const KeyboardTyper::Refusal& refusal) {
            if (!self)
                return;
            Notifier& notifier = self->notifier_;
            switch (outcome) {
            // A completed run needs no notification: the typed text shows it.
            case KeyboardTyper::Outcome::completed:
                break;
            case KeyboardTyper::Outcome::cancelled:
                notifier.post(text("notify.cancelled.title"), QString());
                break;
            case KeyboardTyper::Outcome::keysHeld:
                notifier.post(text("notify.keysHeld.title"), text("notify.keysHeld.body"));
                break;
            case KeyboardTyper::Outcome::notStarted:
                notifier.post(text("notify.notStarted.title"), text("notify.notStarted.body"));
                break;
            case KeyboardTyper::Outcome::lost:
                notifier.post(text("notify.typingLost.title"), text("notify.typingLost.body"));
                break;
            case KeyboardTyper::Outcome::lacksKeys: {
                // A layout name that cannot be parsed has no display name and is shown as the
                // typer gave it.
                const std::optional<XkbLayoutName> name = XkbLayoutName::parse(refusal.layout);
                // Both values go into a single arg call, which fills the places in one pass: a
                // percent sign among the missing characters cannot be mistaken for the place of
                // the layout's name.
                notifier.post(text("notify.targetLacks.title"),
                              text(secret ? "notify.targetLacks.secretBody"
                                          : "notify.targetLacks.body")
                                  .arg(lackingList(refusal.lacking, secret),
                                       name ? LayoutNames::displayName(*name) : refusal.layout));
                break;
            }
            }
            self->tellUnknownLayouts();
        });
    // Still needed after the check in typeClipboard: another run may have started while the
    // clipboard was being read.
    if (!accepted)
        notifier_.post(text("notify.busy.title"), text("notify.busy.body"));
}

void TypingCommand::tellUnknownLayouts() {
    // Once each: the run went on with this computer's layout.
    for (const QString& layout : receivingLayout_.takeUnknown())
        notifier_.post(text("notify.unknownLayout.title"),
                       text("notify.unknownLayout.body").arg(layout));
}

} // namespace velquin
