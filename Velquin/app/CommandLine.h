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
        recognize, ///< print the text of image files and leave
        error,     ///< print `error` and the usage hint and leave
    };

    Request request = Request::run;
    /// The action for the running instance ("settings", "about", "type-clipboard", "capture",
    /// "quit"); empty for a plain launch.
    QString action;
    /// What goes with the action: for "type-clipboard", the layout of the receiving window given
    /// with --layout, as written ("fr", "de(nodeadkeys)").
    QStringList parameters;
    /// For `recognize`: the images, and the languages given (empty: the stored ones).
    QStringList files;
    QStringList languages;
    QString error;
    QString helpText;

    /// Reads the arguments, the program's name first.
    static CommandLine parse(const QStringList& arguments);
    /// The text `--version` prints.
    static QString versionText();
};

} // namespace velquin
