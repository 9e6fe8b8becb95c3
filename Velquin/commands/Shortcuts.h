#pragma once

#include "hotkeys/HotkeyManager.h"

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
    enum class Command { typeClipboard, captureText };

    /// What marks Velquin's shortcuts among the session's: "VLQN" in ASCII.
    static constexpr std::uint32_t signature = 0x564C514E;

    Shortcuts(HotkeyService& service, Notifier& notifier, QObject* parent = nullptr);

    /// The id a command's shortcut is registered under.
    static std::uint32_t idOf(Command command);
    /// The keys of a command's shortcut.
    static QKeySequence keys(Command command);
    /// The keys as the desktop writes them in the interface language ("Strg+Alt+V" in German).
    static QString keysText(Command command);

    /// Takes the command's shortcut for the rest of the session: each press runs `action` on the
    /// main thread, once the press's own handling is over.
    void take(Command command, std::function<void()> action);
    /// Whether another program holds the command's shortcut, so that Velquin does not.
    bool isTaken(Command command) const { return taken_.contains(command); }
    /// Asks again for every shortcut another program held.
    void retry();

    HotkeyManager& manager() { return manager_; }
    /// Who holds the shortcuts in this session: Velquin, the desktop, or the user's own bindings.
    HotkeyService::Binding binding() const { return manager_.binding(); }

signals:
    /// A shortcut was lost to another program or won back.
    void changed();

private:
    /// Says once of each taken shortcut that it is, as soon as notifications can be shown.
    void reportTaken();

    HotkeyManager manager_;
    Notifier& notifier_;
    QSet<Command> taken_;
    QSet<Command> reported_;
};

} // namespace velquin
