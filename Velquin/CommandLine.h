#pragma once

#include <QString>
#include <QStringList>

namespace velquin {

/// What Velquin was asked for on its command line.
struct CommandLine {
    enum class Request {
        run,  ///< start, or bring the running instance forward
        help, ///< print the usage and leave
        version,
        error, ///< print `error` and the usage hint and leave
    };

    Request request = Request::run;
    /// The action for the running instance ("settings", "type-clipboard", "quit"); empty for a
    /// plain launch.
    QString action;
    QString error;
    QString helpText;

    /// Reads the arguments, the program's name first.
    static CommandLine parse(const QStringList& arguments);
    /// The text `--version` prints.
    static QString versionText();
};

} // namespace velquin
