/*
 * Keeps the registered hotkeys in memory and turns them into GNOME custom keybindings by running
 * the `gsettings` program. Registering only records an entry and reports whether GNOME already has
 * keys for it; the settings change only in `writeUserBindings`, which then reports again through
 * the same handler. Each read or write blocks the caller on a process of its own. The two text
 * helpers `quoted` and `strings` are the way in and out of GVariant's text format.
 */
#include "gnome/GnomeCustomKeybindings.h"
#include "gnome/GnomeShellSettings.h"

#include <QProcess>
#include <QRegularExpression>

namespace velquin {

namespace {

const QString mediaKeys = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString customKeybinding =
    QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
const QString customKeybindingsKey = QStringLiteral("custom-keybindings");
const QString basePath =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");
// Applies to each process by itself, so an operation that runs several can block for longer.
constexpr int timeoutMilliseconds = 5000;

/// A string as GVariant's text format writes it.
QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes go first: done second, this would double the ones put before the quotes. For
    // example, it's becomes 'it\'s'.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

/// The strings of a list, or of one string, in GVariant's text format.
QStringList strings(const QString& text) {
    // Both quote styles are needed, because GVariant prints a string that contains an apostrophe
    // in double quotes. Text outside quotes is skipped, so an empty list printed as "@as []" gives
    // no strings.
    static const QRegularExpression literal(
        QStringLiteral(R"re('((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression escape(QStringLiteral(R"(\\(.))"));
    QStringList found;
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString value = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
        // Matches are taken from left to right without overlap, so an escaped backslash gives one
        // backslash and cannot also escape the character after it.
        found << value.replace(escape, QStringLiteral("\\1"));
    }
    return found;
}

/// A program's path as a word of a command line.
QString word(const QString& path) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString escaped = path;
    // A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
    // added and the word opened again: /opt/it's becomes '/opt/it'\''s'.
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

GnomeCustomKeybindings::GnomeCustomKeybindings(QString program,
                                               std::function<Entry(HotkeyId)> describe,
                                               QString gsettings)
    : program_(std::move(program)), describe_(std::move(describe)),
      gsettings_(std::move(gsettings)) {}

bool GnomeCustomKeybindings::offered(const QDBusConnection& bus, const QString& gsettings) {
    return gnomeShellHasSetting(bus, mediaKeys, customKeybindingsKey, gsettings);
}

QString GnomeCustomKeybindings::accelerator(const Hotkey& hotkey) {
    QString text;
    if (hotkey.modifiers & Modifier::control)
        text += QStringLiteral("<Control>");
    if (hotkey.modifiers & Modifier::alt)
        text += QStringLiteral("<Alt>");
    if (hotkey.modifiers & Modifier::shift)
        text += QStringLiteral("<Shift>");
    if (hotkey.modifiers & Modifier::super)
        text += QStringLiteral("<Super>");
    return text + QString::fromUcs4(&hotkey.key, 1).toLower();
}

HotkeyService::Registration GnomeCustomKeybindings::registerHotkey(const Hotkey& hotkey,
                                                                   HotkeyId id) {
    // Counts up from 1 and is not reused after a removal, so an old registration cannot remove a
    // newer one.
    const Registration registration = ++last_;
    const Entry entry = describe_(id);
    registered_.insert(registration, {hotkey, id, entry});
    // The handler runs before this method returns, so the caller does not have the registration
    // yet when it hears about the keys.
    if (bound_)
        bound_(id, hasKeys(entry, listed()));
    return registration;
}

void GnomeCustomKeybindings::unregisterHotkey(Registration registration) {
    // Only the record in memory goes; the entry in GNOME's settings stays, and GNOME can still run
    // its command.
    registered_.remove(registration);
}

void GnomeCustomKeybindings::setBoundHandler(std::function<void(HotkeyId, bool)> bound) {
    bound_ = std::move(bound);
    tell();
}

void GnomeCustomKeybindings::tell() {
    if (!bound_ || registered_.isEmpty())
        return;
    // Read once and shared by all entries; `hasKeys` then starts a process only for an entry that
    // is listed.
    const QStringList paths = listed();
    for (const Registered& registered : std::as_const(registered_))
        bound_(registered.id, hasKeys(registered.entry, paths));
}

QString GnomeCustomKeybindings::path(const Entry& entry) const {
    return basePath + entry.key + QLatin1Char('/');
}

QString GnomeCustomKeybindings::command(const Entry& entry) const {
    return word(program_) + QLatin1Char(' ') + entry.option;
}

std::optional<QString> GnomeCustomKeybindings::get(const QString& schema,
                                                   const QString& key) const {
    QProcess process;
    process.start(gsettings_, {QStringLiteral("get"), schema, key});
    // A program that cannot be started also ends up here, since waiting for it fails.
    if (!process.waitForFinished(timeoutMilliseconds) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool GnomeCustomKeybindings::set(const QString& schema, const QString& key,
                                 const QString& value) const {
    QProcess process;
    process.start(gsettings_, {QStringLiteral("set"), schema, key, value});
    return process.waitForFinished(timeoutMilliseconds) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList GnomeCustomKeybindings::listed() const {
    const std::optional<QString> paths = get(mediaKeys, customKeybindingsKey);
    // A failed read looks like an empty list here, which is enough for reporting.
    // `writeUserBindings` calls `get` itself because it has to tell the two apart.
    return paths ? strings(*paths) : QStringList();
}

bool GnomeCustomKeybindings::hasKeys(const Entry& entry, const QStringList& paths) const {
    if (!paths.contains(path(entry)))
        return false;
    // The entry's keys at once: "SCHEMA KEY VALUE" lines.
    QProcess process;
    process.start(gsettings_, {QStringLiteral("list-recursively"),
                               customKeybinding + QLatin1Char(':') + path(entry)});
    if (!process.waitForFinished(timeoutMilliseconds) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    QString keys, runs;
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() < 3)
            continue;
        // The value is everything from the third field on, as a command contains spaces: for
        // "SCHEMA command '/usr/bin/velquin --type'" it is the whole quoted text, not just its
        // first word.
        const QString value = strings(line.section(QLatin1Char(' '), 2)).value(0);
        if (parts[1] == QLatin1String("binding"))
            keys = value;
        else if (parts[1] == QLatin1String("command"))
            runs = value;
    }
    // The keys are not compared with the registered combination, so an entry whose keys the user
    // changed still counts. One with no keys, or with another command, does not.
    return !keys.isEmpty() && runs == command(entry);
}

bool GnomeCustomKeybindings::writeUserBindings() {
    const std::optional<QString> current = get(mediaKeys, customKeybindingsKey);
    // Going on with an empty list would overwrite the user's list and drop their other
    // keybindings.
    if (!current)
        return false;
    QStringList paths = strings(*current);
    bool written = true;
    for (const Registered& registered : std::as_const(registered_)) {
        const QString schema = customKeybinding + QLatin1Char(':') + path(registered.entry);
        // After the first failure the remaining writes are skipped, including that of the list
        // below, so a half-written entry is not newly listed.
        written = written && set(schema, QStringLiteral("name"), quoted(registered.entry.name)) &&
                  set(schema, QStringLiteral("command"), quoted(command(registered.entry))) &&
                  set(schema, QStringLiteral("binding"), quoted(accelerator(registered.hotkey)));
        if (!paths.contains(path(registered.entry)))
            paths << path(registered.entry);
    }
    // The list last: GNOME reads an entry once it is listed, complete.
    QStringList items;
    for (const QString& entry : std::as_const(paths))
        items << quoted(entry);
    written =
        written && set(mediaKeys, customKeybindingsKey,
                       QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']'));
    // Runs after a failure too: the handler hears what the settings hold now, not what was meant
    // to be written.
    tell();
    return written;
}

} // namespace velquin
