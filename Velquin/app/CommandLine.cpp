/*
 * Turns the program's arguments into a CommandLine value that tells the caller what to do, and
 * does none of it: nothing here prints, exits or contacts a running instance. parse() declares the
 * options, lets Qt split the arguments, then checks the combinations Qt knows nothing of. These
 * checks run in a fixed order and the first that fails returns a Request::error with its message.
 * What passes them all is help, version, or a run whose action is empty for a plain launch. The
 * options of typing and capture take their names, help and actions from the command table.
 */
#include "app/CommandLine.h"

#include "AppInfo.h"
#include "commands/CommandTable.h"
#include "xkb/XkbLayoutName.h"

#include <QCommandLineParser>

namespace velquin {

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Velquin types the clipboard where pasting does not work, reads text off the "
        "screen and keeps a short clipboard history.\n"
        "Without options it starts in the tray, or brings the running Velquin "
        "forward."));
    // Reads -settings as --settings; Qt's default would take it as the single letters s, e, t and
    // so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Declared by hand, as is the version option: parse() then reports them like the others, and
    // the caller decides what to print.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Open the settings window."));
    const QCommandLineOption about(QStringLiteral("about"),
                                   QStringLiteral("Open the About window."));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  QStringLiteral("Quit the running Velquin."));
    const QCommandLineOption stop(
        QStringLiteral("stop"),
        QStringLiteral("Stop the typing in progress of the running Velquin, if any (for a "
                       "desktop where Escape cannot stop it, bound to keys of your own)."));
    // The table holds the option's name without its dashes, which is the form Qt wants here.
    const auto commandOption = [](Command command) {
        const CommandEntry& entry = commandTable::of(command);
        return QCommandLineOption(QString::fromLatin1(entry.option),
                                  QString::fromLatin1(entry.optionHelp));
    };
    const QCommandLineOption typeClipboard = commandOption(Command::typeClipboard);
    // The last argument, the value's name, is what makes this option take a value; without it Qt
    // would treat it as a plain flag.
    const QCommandLineOption layout(
        QStringLiteral("layout"),
        QStringLiteral("With --type-clipboard: type for a window that reads the keys with this "
                       "keyboard layout (a virtual machine, a remote console), an XKB layout "
                       "such as fr, or de(nodeadkeys) with a variant."),
        QStringLiteral("LAYOUT"));
    const QCommandLineOption capture = commandOption(Command::captureText);
    const QCommandLineOption recognize(
        QStringLiteral("recognize"),
        QStringLiteral("Print the text of the image files given, in reading order, and exit. "
                       "Needs neither a display nor a running Velquin."));
    const QCommandLineOption languages(
        QStringLiteral("languages"),
        QStringLiteral("With --recognize: the recognition languages, most preferred first "
                       "(default: those of the settings)."),
        QStringLiteral("fr-FR,en-US"));
    parser.addOptions({help, version, settings, about, typeClipboard, layout, capture, quit, stop,
                       recognize, languages});
    // This only documents the files in the help. Qt accepts positional arguments with or without
    // it, so the checks below decide where they are allowed.
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("With --recognize: the images to read."),
                                 QStringLiteral("[--recognize FILE...]"));

    CommandLine result;
    // Taken before parsing, so that results returned early with an error carry the help too. Qt's
    // first line is replaced by one with the executable's fixed name; the rest is kept from the
    // first line break on.
    const QString usage = parser.helpText();
    result.helpText =
        QStringLiteral("Usage: %1 [options]").arg(QLatin1String(appInfo::executable)) +
        usage.mid(usage.indexOf(QLatin1Char('\n')));
    // Unlike process(), parse() returns false on an unknown option or a missing value instead of
    // ending the program.
    if (!parser.parse(arguments)) {
        result.request = Request::error;
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(recognize) && !parser.isSet(help) && !parser.isSet(version)) {
        result.files = parser.positionalArguments();
        if (result.files.isEmpty()) {
            result.request = Request::error;
            result.error = QStringLiteral("--recognize needs at least one image file.");
            return result;
        }
        // "fr-FR, en-US" gives the two entries fr-FR and en-US. Without --languages the value is
        // empty, the loop adds nothing, and the empty list stands for the stored languages.
        for (const QString& language :
             parser.value(languages).split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.languages << language.trimmed();
        result.request = Request::recognize;
        return result;
    }
    if (parser.isSet(languages)) {
        result.request = Request::error;
        result.error = QStringLiteral("--languages goes with --recognize.");
        return result;
    }
    if (parser.isSet(layout)) {
        if (!parser.isSet(typeClipboard)) {
            result.request = Request::error;
            result.error = QStringLiteral("--layout goes with --type-clipboard.");
            return result;
        }
        // Only whether the name can be read matters here; the text itself is passed on as written.
        if (!XkbLayoutName::parse(parser.value(layout))) {
            result.request = Request::error;
            result.error = QStringLiteral("--layout takes an XKB layout, such as fr, or "
                                          "de(nodeadkeys) with a variant: not \"%1\".")
                               .arg(parser.value(layout));
            return result;
        }
        result.parameters << parser.value(layout);
    }
    // Files were taken by the --recognize branch, which has returned by now.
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
        // Each option hands its action to the running Velquin.
        const std::pair<const QCommandLineOption*, QString> options[] = {
            {&settings, QStringLiteral("settings")},
            {&about, QStringLiteral("about")},
            {&typeClipboard, QString::fromLatin1(commandTable::of(Command::typeClipboard).action)},
            {&capture, QString::fromLatin1(commandTable::of(Command::captureText).action)},
            {&quit, QStringLiteral("quit")},
            {&stop, QStringLiteral("stop")},
        };
        // An option counts once however often it is repeated, and the names follow the order of
        // the table above, not that of the command line.
        QStringList given;
        for (const auto& [option, action] : options) {
            if (parser.isSet(*option)) {
                given << option->names().constFirst();
                result.action = action;
            }
        }
        // For --quit --settings, given holds settings and quit, and the message reads "only one of
        // --settings, --quit at a time." The loop has left the last match in action, so it is
        // cleared: an error carries no action.
        if (given.size() > 1) {
            result.request = Request::error;
            result.error = QStringLiteral("only one of --%1 at a time.").arg(given.join(", --"));
            result.action.clear();
        }
    }
    return result;
}

// The three values go in with a single arg() call, so a percent sign inside one of them is not
// taken for a placeholder.
QString CommandLine::versionText() {
    return QStringLiteral("%1 %2 (build %3)")
        .arg(QLatin1String(appInfo::executable), QLatin1String(appInfo::version),
             QLatin1String(appInfo::buildNumber));
}

} // namespace velquin
