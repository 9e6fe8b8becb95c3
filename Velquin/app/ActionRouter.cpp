/*
 * Turns an action name into one call on the launcher or on an object it hands out.
 */
#include "app/ActionRouter.h"

#include "app/Launcher.h"

namespace velquin {

// Keep these names and the branches of run() in step: a name added only here would make run()
// return false.
const QStringList& ActionRouter::actions() {
    static const QStringList names{QStringLiteral("settings"), QStringLiteral("about"),
                                   QStringLiteral("quit"), QStringLiteral("type-clipboard"),
                                   QStringLiteral("capture")};
    return names;
}

ActionRouter::ActionRouter(Launcher& launcher, QObject* parent)
    : QObject(parent), launcher_(launcher) {}

bool ActionRouter::run(const QString& action) {
    if (action == QLatin1String("quit"))
        emit launcher_.quitRequested();
    else if (action == QLatin1String("type-clipboard"))
        launcher_.typing().typeClipboard(true);
    else if (action == QLatin1String("capture"))
        launcher_.capture().captureText();
    else if (action == QLatin1String("settings"))
        launcher_.settingsWindows().show();
    else if (action == QLatin1String("about"))
        launcher_.about().show();
    else
        return false;
    // True says the name was known; how the command itself went is not reported.
    return true;
}

} // namespace velquin
