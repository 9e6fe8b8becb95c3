/*
 * Registers key chords with the hot-key manager and keeps two separate records: chords that were
 * refused, and what the desktop reported about a command's keys. Registering and retrying update
 * the first, the service's bound handler the second, and listeners hear of both through the same
 * signal. Refusals also lead to a notification, held back until the notifier is authorized.
 */
#include "commands/Shortcuts.h"

#include "i18n/Localization.h"
#include "notifications/Notifier.h"

#include <QPointer>

namespace velquin {

Shortcuts::Shortcuts(HotkeyService& service, Notifier& notifier, QObject* parent)
    : QObject(parent), service_(service), manager_(service), notifier_(notifier) {
    // A shortcut found taken before notifications could be shown is said once they can.
    connect(&notifier_, &Notifier::authorizationChanged, this, &Shortcuts::reportTaken);
    // A repeated report is dropped, but the first one counts as a change whatever its value:
    // before it, both isBound and isUnbound answer false.
    service.setBoundHandler([this](HotkeyId id, bool bound) {
        const CommandEntry* entry = commandTable::withShortcutId(id.id);
        if (!entry)
            return;
        const Command command = entry->command;
        const auto said = hasKeys_.constFind(command);
        if (said != hasKeys_.cend() && *said == bound)
            return;
        hasKeys_.insert(command, bound);
        emit changed();
    });
}

Shortcuts::~Shortcuts() {
    // The handler captures this, and the service is only referenced here, so a report after
    // destruction would otherwise reach a dead object.
    service_.setBoundHandler({});
}

std::uint32_t Shortcuts::idOf(Command command) {
    return commandTable::of(command).shortcutId;
}

QKeySequence Shortcuts::keys(Command command) {
    return commandTable::keySequence(command);
}

QString Shortcuts::keysText(Command command) {
    return keys(command).toString(QKeySequence::NativeText);
}

QStringList Shortcuts::keyCaps(Command command) {
    // The chord's own keys hold no "+".
    return keysText(command).split(QLatin1Char('+'));
}

void Shortcuts::take(Command command, std::function<void()> action) {
    const Hotkey& hotkey = commandTable::of(command).keys;
    QPointer<Shortcuts> self(this);
    const bool granted = manager_.registerHotkey(hotkey, idOf(command), [self, action] {
        // Later, on the main loop: the press's own handling ends first.
        QMetaObject::invokeMethod(
            self,
            [self, action] {
                if (self)
                    action();
            },
            Qt::QueuedConnection);
    });
    // Nothing changed when a granted chord was not marked taken, or a refused one already was. A
    // first grant therefore emits nothing, while a first refusal goes on to the notification.
    if (granted == !taken_.contains(command))
        return;
    if (granted)
        taken_.remove(command);
    else
        taken_.insert(command);
    emit changed();
    reportTaken();
}

void Shortcuts::retry() {
    const QList<std::uint32_t> granted = manager_.retryRefused();
    if (granted.isEmpty())
        return;
    for (std::uint32_t id : granted) {
        if (const CommandEntry* entry = commandTable::withShortcutId(id))
            taken_.remove(entry->command);
    }
    emit changed();
}

void Shortcuts::reportTaken() {
    if (!notifier_.authorized())
        return;
    for (Command command : {Command::typeClipboard, Command::captureText}) {
        if (!taken_.contains(command) || reported_.contains(command))
            continue;
        // Marked only once authorized, so an earlier refusal stays due. The mark is never removed:
        // a chord won back and lost again is not announced twice.
        reported_.insert(command);
        notifier_.post(text("notify.shortcutTaken.title").arg(keysText(command)),
                       text("notify.shortcutTaken.body"));
    }
}

} // namespace velquin
