/*
 * Turns the program's arguments into one CommandLine value and prints nothing itself: the caller
 * acts on the request, action, error and help text it gets back. The checks run in a fixed order,
 * syntax errors first, then stray arguments, then help and version, then the actions, and the
 * first that applies decides the result. An action leaves the request at `run`.
 */
#include "CommandLine.h"

#include "AppInfo.h"

#include <QCommandLineParser>

namespace velquin {

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Velquin types the clipboard where pasting does not work, reads text off the "
        "screen and keeps a short clipboard history.\n"
        "Without options it starts in the tray, or brings the running Velquin "
        "forward."));
    // With this mode "-settings" means "--settings"; by default Qt would split it into the short
    // options s, e, t and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Open the settings window."));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  QStringLiteral("Quit the running Velquin."));
    const QCommandLineOption typeClipboard(
        QStringLiteral("type-clipboard"),
        QStringLiteral("Type the clipboard into the focused window, as the Ctrl+Alt+V shortcut "
                       "does (starts Velquin first if needed). Bind it to a key of your own where "
                       "the desktop keeps Ctrl+Alt+V for itself."));
    parser.addOptions({help, version, settings, typeClipboard, quit});

    CommandLine result;
    // Filled before parsing, so error results carry it too. Only Qt's first line is replaced, up
    // to its line break, which `mid` keeps.
    const QString usage = parser.helpText();
    result.helpText =
        QStringLiteral("Usage: %1 [options]").arg(QLatin1String(appInfo::executable)) +
        usage.mid(usage.indexOf(QLatin1Char('\n')));
    // `parse` returns false on an unknown option, where `process` would end the program.
    if (!parser.parse(arguments)) {
        result.request = Request::error;
        result.error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.request = Request::error;
        result.error =
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }
    if (parser.isSet(help)) {
        result.request = Request::help;
    } else if (parser.isSet(version)) {
        result.request = Request::version;
    } else {
        // Option names serve as action names, without dashes. "--quit --settings" gives the error
        // "only one of --settings, --quit at a time.", in this list's order, and leaves the action
        // empty.
        QStringList actions;
        for (const QCommandLineOption* option : {&settings, &typeClipboard, &quit}) {
            if (parser.isSet(*option))
                actions << option->names().constFirst();
        }
        if (actions.size() > 1) {
            result.request = Request::error;
            result.error = QStringLiteral("only one of --%1 at a time.").arg(actions.join(", --"));
        } else if (!actions.isEmpty()) {
            result.action = actions.first();
        }
    }
    return result;
}

QString CommandLine::versionText() {
    return QStringLiteral("%1 %2 (build %3)")
        .arg(QLatin1String(appInfo::executable), QLatin1String(appInfo::version),
             QLatin1String(appInfo::buildNumber));
}

} // namespace velquin
