#pragma once

#include "commands/CommandTable.h"
#include "hotkeys/HotkeyManager.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QSet>

namespace velquin {

class Notifier;

/// Velquin's two global shortcuts, Ctrl+Alt+V (type the clipboard) and Ctrl+Alt+C (capture
/// text), and whether Velquin holds them. A shortcut another program holds is said once, with
/// its keys, in a notification; the menus and the settings show it as taken; `retry` asks for it
/// again (after the program that held it quit, on a new keyboard layout, when a menu opens).
class Shortcuts : public QObject {
    Q_OBJECT
public:
    using Command = velquin::Command;

    Shortcuts(HotkeyService& service, Notifier& notifier, QObject* parent = nullptr);
    ~Shortcuts() override;

    /// The id a command's shortcut is registered under.
    static std::uint32_t idOf(Command command);
    /// The keys of a command's shortcut.
    static QKeySequence keys(Command command);
    /// The keys as the desktop writes them in the interface language ("Strg+Alt+V" in German).
    static QString keysText(Command command);
    /// The same keys one by one, as their caps show them ({"Strg", "Alt", "V"} in German).
    static QStringList keyCaps(Command command);

    /// Takes the command's shortcut for the rest of the session: each press runs `action` on the
    /// main thread, once the press's own handling is over.
    void take(Command command, std::function<void()> action);
    /// Whether another program holds the command's shortcut, so that Velquin does not.
    bool isTaken(Command command) const { return taken_.contains(command); }
    /// Whether the desktop, which keeps the shortcuts, gives the command no keys (the user left
    /// them out in its dialog, or took them away in its settings).
    bool isUnbound(Command command) const { return !hasKeys_.value(command, true); }
    /// Whether the desktop said the command has keys (where the user binds the commands, and
    /// Velquin can read the bindings back).
    bool isBound(Command command) const { return hasKeys_.value(command, false); }
    /// Where the user binds the commands: whether Velquin can write the bindings for them.
    bool writesDesktopBindings() const { return service_.writesUserBindings(); }
    /// Writes the user's bindings of both commands into the desktop's keyboard settings; false
    /// when they were refused.
    bool writeDesktopBindings() { return service_.writeUserBindings(); }
    /// Asks again for every shortcut another program held.
    void retry();

    HotkeyManager& manager() { return manager_; }
    /// Who holds the shortcuts in this session: Velquin, the desktop, or the user's own bindings.
    HotkeyService::Binding binding() const { return manager_.binding(); }

signals:
    /// A shortcut was lost to another program or won back, or the desktop gave or took its keys.
    void changed();

private:
    /// Says once of each taken shortcut that it is, as soon as notifications can be shown.
    void reportTaken();

    HotkeyService& service_;
    HotkeyManager manager_;
    Notifier& notifier_;
    QSet<Command> taken_;
    /// Whether the desktop said each command has keys; absent where it said nothing.
    QHash<Command, bool> hasKeys_;
    QSet<Command> reported_;
};

} // namespace velquin
