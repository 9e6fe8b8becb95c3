#pragma once

#include <QDBusConnection>
#include <QString>
#include <cstdint>
#include <optional>

namespace velquin {

/// Which layout of GNOME Shell's keymap is in use. GNOME Shell puts the user's input sources in
/// its keymap, three at most in one, followed by the layout of the user's language (for its
/// shortcuts), and keeps the source in use first in its `mru-sources` setting. The compositor
/// tells which layout is in use only to the window with the focus: without this, a client of
/// GNOME's can only send keysyms, which GNOME looks up on a key of its own choice.
class GnomeInputSources {
public:
    /// Whether GNOME Shell runs on `bus` and its input-source settings are there.
    static bool offered(const QDBusConnection& bus,
                        const QString& gsettings = QStringLiteral("gsettings"));
    /// The index of the layout in use in GNOME Shell's keymap, as the settings say now; none
    /// when they do not tell (no source, or the one in use is an input method's).
    static std::optional<std::uint32_t>
    activeLayout(const QString& gsettings = QStringLiteral("gsettings"));
    /// The same, from the settings' values as `gsettings get` prints them.
    static std::optional<std::uint32_t> activeLayout(const QString& sources,
                                                     const QString& mruSources);
};

} // namespace velquin
