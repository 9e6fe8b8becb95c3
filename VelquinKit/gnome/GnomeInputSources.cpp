#include "gnome/GnomeInputSources.h"
#include "gnome/GnomeShellSettings.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace velquin {

namespace {

const QString schema = QStringLiteral("org.gnome.desktop.input-sources");
constexpr int timeoutMilliseconds = 3000;
/// GNOME Shell's keymaps hold three of the user's sources, the language's layout fourth.
constexpr std::uint32_t sourcesPerKeymap = 3;

struct Source {
    QString type;
    QString id;
    bool operator==(const Source&) const = default;
};

/// The (type, id) pairs of a value of type a(ss) in GVariant's text form.
QList<Source> sourcesOf(const QString& value) {
    static const QRegularExpression pair(QStringLiteral(R"(\(\s*'([^']*)'\s*,\s*'([^']*)'\s*\))"));
    QList<Source> sources;
    for (auto it = pair.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        sources << Source{match.captured(1), match.captured(2)};
    }
    return sources;
}

} // namespace

bool GnomeInputSources::offered(const QDBusConnection& bus, const QString& gsettings) {
    return gnomeShellHasSetting(bus, schema, QStringLiteral("mru-sources"), gsettings);
}

std::optional<std::uint32_t> GnomeInputSources::activeLayout(const QString& gsettings) {
    QProcess process;
    process.start(gsettings, {QStringLiteral("list-recursively"), schema});
    if (!process.waitForFinished(timeoutMilliseconds) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QString sources, mruSources;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        const QString prefix = schema + QLatin1Char(' ');
        if (line.startsWith(prefix + QStringLiteral("sources ")))
            sources = line.mid(prefix.size() + 8);
        else if (line.startsWith(prefix + QStringLiteral("mru-sources ")))
            mruSources = line.mid(prefix.size() + 12);
    }
    return activeLayout(sources, mruSources);
}

std::optional<std::uint32_t> GnomeInputSources::activeLayout(const QString& sources,
                                                             const QString& mruSources) {
    const QList<Source> all = sourcesOf(sources);
    // An input method's source types through a layout GNOME picks for it: its place in the
    // keymap is not known here.
    if (all.isEmpty() || std::any_of(all.cbegin(), all.cend(), [](const Source& source) {
            return source.type != QLatin1String("xkb");
        }))
        return std::nullopt;
    // The source in use is the most recent one the user has (a stale entry counts for none).
    const QList<Source> recent = sourcesOf(mruSources);
    const Source inUse =
        !recent.isEmpty() && all.contains(recent.first()) ? recent.first() : all.first();
    // Each layout once, in the user's order, three to a keymap.
    QStringList layouts;
    for (const Source& source : all) {
        if (!layouts.contains(source.id))
            layouts << source.id;
    }
    return std::uint32_t(layouts.indexOf(inUse.id)) % sourcesPerKeymap;
}

} // namespace velquin
