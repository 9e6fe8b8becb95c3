#include "XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace velquin {

namespace {

const QString desktopGroup = QStringLiteral("[Desktop Entry]");

/// The keys of the [Desktop Entry] group that decide whether an entry runs at all.
struct EntryState {
    bool readable = false;
    bool hidden = false;
    bool disabled = false;
};

EntryState readEntry(const QString& path) {
    EntryState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return state;
    state.readable = true;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == desktopGroup;
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Hidden"))
            state.hidden = value == QLatin1String("true");
        else if (key == QLatin1String("X-GNOME-Autostart-enabled"))
            state.disabled = value == QLatin1String("false");
    }
    return state;
}

std::optional<AutostartError> failure(const QString& path, const QString& reason) {
    return AutostartError{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

XdgAutostart::XdgAutostart(QString appId, QString appName, QStringList command)
    : appId_(std::move(appId)), appName_(std::move(appName)), command_(std::move(command)) {}

QString XdgAutostart::userEntryPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + appId_ + QStringLiteral(".desktop");
}

QString XdgAutostart::systemEntryPath() const {
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts);
    if (dirs.isEmpty())
        dirs << QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs) {
        const QString path =
            dir + QStringLiteral("/autostart/") + appId_ + QStringLiteral(".desktop");
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

Autostart::State XdgAutostart::state() {
    // The user's entry, when there is one, overrides a system-wide entry of the same name.
    QString path = userEntryPath();
    if (!QFileInfo::exists(path))
        path = systemEntryPath();
    if (path.isEmpty())
        return State::off;
    const EntryState entry = readEntry(path);
    if (!entry.readable)
        return State::unreadable;
    return entry.hidden || entry.disabled ? State::off : State::on;
}

std::optional<AutostartError> XdgAutostart::enable() {
    return writeUserEntry(false);
}

std::optional<AutostartError> XdgAutostart::disable() {
    // A system-wide entry can only be switched off by a hidden entry of the user's own.
    if (!systemEntryPath().isEmpty())
        return writeUserEntry(true);
    const QString path = userEntryPath();
    QFile file(path);
    if (file.exists() && !file.remove())
        return failure(path, file.errorString());
    return std::nullopt;
}

QString XdgAutostart::quoteExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') ||
                                 c == QLatin1Char('$') || c == QLatin1Char('\\')))
            quoted += QLatin1Char('\\') + c;
        else
            quoted += c;
    }
    if (needsQuotes)
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The Exec value is itself a desktop-entry string, where a backslash is written twice.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

std::optional<AutostartError> XdgAutostart::writeUserEntry(bool hidden) {
    const QString path = userEntryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failure(QFileInfo(path).absolutePath(), QStringLiteral("cannot create the folder"));

    QStringList exec;
    for (const QString& argument : command_)
        exec << quoteExecArgument(argument);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return failure(path, file.errorString());
    QTextStream out(&file);
    out << desktopGroup << '\n'
        << "Type=Application\n"
        << "Name=" << appName_ << '\n'
        << "Exec=" << exec.join(QLatin1Char(' ')) << '\n'
        << "Icon=" << appId_ << '\n'
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=" << (hidden ? "false" : "true") << '\n';
    if (hidden)
        out << "Hidden=true\n";
    out.flush();
    if (!file.commit())
        return failure(path, file.errorString());
    return std::nullopt;
}

} // namespace velquin
