/*
 * Turns an action name with its parameters into a call on one of the launcher's objects. The
 * accepted names are four fixed ones plus those of the command table, and accepts() is the gate
 * that run() passes before it touches the launcher.
 */
#include "app/ActionRouter.h"

#include "app/Launcher.h"
#include "commands/CommandTable.h"
#include "xkb/XkbLayoutName.h"

namespace velquin {

const QStringList& ActionRouter::actions() {
    // Built once, on the first call, and shared from then on.
    static const QStringList names = [] {
        QStringList all{QStringLiteral("settings"), QStringLiteral("about"), QStringLiteral("quit"),
                        QStringLiteral("stop")};
        for (const CommandEntry& entry : commandTable::all())
            all << QString::fromLatin1(entry.action);
        return all;
    }();
    return names;
}

ActionRouter::ActionRouter(Launcher& launcher, QObject* parent)
    : QObject(parent), launcher_(launcher) {}

bool ActionRouter::accepts(const QString& action, const QStringList& parameters) {
    if (!actions().contains(action))
        return false;
    // Null for a name without a table entry, hence the check before it is used.
    const CommandEntry* command = commandTable::withAction(action);
    if (command && command->command == Command::typeClipboard)
        // From whoever calls on the bus: only a layout name, nothing else, reaches xkbcommon.
        return parameters.isEmpty() ||
               (parameters.size() == 1 && XkbLayoutName::parse(parameters.first()));
    return parameters.isEmpty();
}

bool ActionRouter::run(const QString& action, const QStringList& parameters) {
    // Checked again here, so a caller need not ask accepts() first.
    if (!accepts(action, parameters))
        return false;
    const CommandEntry* command = commandTable::withAction(action);
    if (command && command->command == Command::typeClipboard) {
        std::optional<XkbLayoutName> layout;
        // With no parameter the layout stays empty; "de(nodeadkeys)" has already parsed once in
        // accepts().
        if (!parameters.isEmpty())
            layout = XkbLayoutName::parse(parameters.first());
        launcher_.typing().typeClipboard(true, layout);
    } else if (command && command->command == Command::captureText) {
        launcher_.capture().captureText();
    } else if (action == QLatin1String("quit")) {
        emit launcher_.quitRequested();
    } else if (action == QLatin1String("stop")) {
        launcher_.typing().stop();
    } else if (action == QLatin1String("settings")) {
        launcher_.settingsWindows().show();
    } else if (action == QLatin1String("about")) {
        launcher_.about().show();
    }
    // True means the action was accepted, not that its command succeeded. A name added to the
    // command table is accepted at once, so it also needs a branch above to do anything.
    return true;
}

} // namespace velquin
