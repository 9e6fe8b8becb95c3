#pragma once

#include "typing/KeyboardTyper.h"
#include "typing/TypingDelay.h"

#include <QObject>
#include <QVariant>

namespace velquin {

class HotkeyManager;
class Notifier;
class Pasteboard;
class Permissions;
class Settings;

/// Velquin's commands and what the user is told of their outcome.
class MenuBarController : public QObject {
    Q_OBJECT
public:
    /// Hot-key ids.
    static constexpr std::uint32_t typeHotkeyId = 1;

    /// What the commands use besides the objects they drive.
    struct Services {
        Permissions& permissions;
        Notifier& notifier;
        Pasteboard& pasteboard;
    };

    MenuBarController(Settings& settings, KeyboardTyper& typer, HotkeyManager* hotkeys,
                      Services services, QObject* parent = nullptr);

    /// The wait before the first character: 0.3 s from the shortcut, else the chosen delay.
    static double typingWait(bool fromHotkey, TypingDelay delay);

public slots:
    void typeClipboardFromMenu();
    /// Types the plain text of the clipboard.
    void typeClipboard(bool fromHotkey);
    /// Types a history entry; anything but a text is ignored.
    void typeHistoryItem(const QVariant& representedObject);
    void startTyping(const QString& text, bool fromHotkey);

private:
    Settings& settings_;
    KeyboardTyper& typer_;
    Services services_;
};

} // namespace velquin
