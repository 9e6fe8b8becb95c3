#pragma once

#include "platform/HotkeyService.h"

#include <QDBusConnection>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velquin {

/// Shortcuts on GNOME without the GlobalShortcuts portal (GNOME 47 and earlier): no application
/// can take keys there, but GNOME runs a command on keys of the user's custom keybindings. Velquin
/// writes its own entries there when the user asks (one per command, under paths of its own, so
/// that writing again changes nothing and the user's other keybindings stay), and reads them
/// back to say whether each command has keys. GNOME Settings lists them under Keyboard › Custom
/// Shortcuts, where the user can change or remove them.
class GnomeCustomKeybindings final : public HotkeyService {
public:
    /// The keybinding of a registered combination.
    struct Entry {
        /// Part of the entry's path, stable: "velquin-type-clipboard".
        QString key;
        /// Shown in GNOME Settings.
        QString name;
        /// The command line's option that hands the command to the running Velquin.
        QString option;
    };

    /// `program` runs the command options; `describe` names each registration's entry.
    GnomeCustomKeybindings(QString program, std::function<Entry(HotkeyId)> describe,
                           QString gsettings = QStringLiteral("gsettings"));

    /// Whether the session is GNOME Shell's (its name is on the bus) and its keybinding settings
    /// are installed.
    static bool offered(const QDBusConnection& bus,
                        const QString& gsettings = QStringLiteral("gsettings"));
    /// A combination as GNOME writes it: "<Control><Alt>v".
    static QString accelerator(const Hotkey& hotkey);

    void setHandler(std::function<bool(HotkeyId)>) override {}
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override;
    void unregisterHotkey(Registration registration) override;
    Binding binding() const override { return Binding::user; }
    void setBoundHandler(std::function<void(HotkeyId, bool)> bound) override;
    bool writesUserBindings() const override { return true; }
    bool writeUserBindings() override;

private:
    struct Registered {
        Hotkey hotkey;
        HotkeyId id;
        Entry entry;
    };

    QString path(const Entry& entry) const;
    /// The command GNOME runs for `entry`.
    QString command(const Entry& entry) const;
    std::optional<QString> get(const QString& schema, const QString& key) const;
    bool set(const QString& schema, const QString& key, const QString& value) const;
    /// The paths of the user's custom keybindings.
    QStringList listed() const;
    /// Whether GNOME runs `entry`'s command on some keys; `paths` as `listed` says.
    bool hasKeys(const Entry& entry, const QStringList& paths) const;
    void tell();

    QString program_;
    std::function<Entry(HotkeyId)> describe_;
    QString gsettings_;
    std::function<void(HotkeyId, bool)> bound_;
    QMap<Registration, Registered> registered_;
    Registration last_ = 0;
};

} // namespace velquin
