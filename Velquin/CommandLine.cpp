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
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Open the settings window."));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  QStringLiteral("Quit the running Velquin."));
    parser.addOptions({help, version, settings, quit});

    CommandLine result;
    const QString usage = parser.helpText();
    result.helpText =
        QStringLiteral("Usage: %1 [options]").arg(QLatin1String(appInfo::executable)) +
        usage.mid(usage.indexOf(QLatin1Char('\n')));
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
    } else if (parser.isSet(quit) && parser.isSet(settings)) {
        result.request = Request::error;
        result.error = QStringLiteral("--quit and --settings cannot be used together.");
    } else if (parser.isSet(quit)) {
        result.action = QStringLiteral("quit");
    } else if (parser.isSet(settings)) {
        result.action = QStringLiteral("settings");
    }
    return result;
}

QString CommandLine::versionText() {
    return QStringLiteral("%1 %2 (build %3)")
        .arg(QLatin1String(appInfo::executable), QLatin1String(appInfo::version),
             QLatin1String(appInfo::buildNumber));
}

} // namespace velquin
