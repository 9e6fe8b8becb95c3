#pragma once

#include "typing/TypingDelay.h"
#include "xkb/XkbLayoutName.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace velquin {

class KeyboardTyper;
class Notifier;
class Clipboard;
class Permissions;
class ReceivingLayout;
class Settings;

/// Types the clipboard, or a text of the history, into the focused window, and tells the user
/// when it cannot start, is refused, is stopped or could not go on.
class TypingCommand : public QObject {
    Q_OBJECT
public:
    /// The longest clipboard text typed, in UTF-16 units: past it, there is nothing to type.
    static constexpr qsizetype maximumTextLength = 16 << 20;

    TypingCommand(Settings& settings, KeyboardTyper& typer, ReceivingLayout& receivingLayout,
                  Clipboard& clipboard, Permissions& permissions, Notifier& notifier,
                  QObject* parent = nullptr);

    /// The wait before the first character: 0.3 s from the shortcut, else the chosen delay.
    static double typingWait(bool fromShortcut, TypingDelay delay);

    /// Types the plain text on the clipboard, once it has been read; for a window that reads
    /// keys with `layout` when given, else with the layout the settings say.
    void typeClipboard(bool fromShortcut, const std::optional<XkbLayoutName>& layout = {});
    /// Types `text` (a history entry, or the clipboard's text). A `secret` (what a password
    /// manager copied) is never shown: where characters of it cannot be typed, the user learns how
    /// many, not which.
    void typeText(const QString& text, bool fromShortcut,
                  const std::optional<XkbLayoutName>& layout = {}, bool secret = false);

    /// `characters` one after another with spaces between: the first `listedCharactersMax`, then
    /// how many more there are.
    static QString characterList(const QStringList& characters);
    /// The menu's name of typing the clipboard: with the receiving window's layout of the
    /// settings, when there is one.
    QString menuTitle() const;

    /// Stops the run under way, as Escape does.
    void stop();
    bool isTyping() const;

signals:
    /// A run started or ended.
    void typingChanged(bool typing);
    /// The receiving window's layout of the settings changed: `menuTitle` with it.
    void menuTitleChanged();

private:
    /// Reads the clipboard and types its text; a read that found another owner taking over while
    /// it read is made again once.
    void readAndType(bool fromShortcut, const std::optional<XkbLayoutName>& layout, bool again);
    /// What a notification says of the characters a layout lacks.
    static QString lackingList(const QStringList& characters, bool secret);
    /// Tells of the layouts asked for that this system does not have, once each.
    void tellUnknownLayouts();

    /// How many of the characters a layout lacks a notification names.
    static constexpr qsizetype listedCharactersMax = 8;

    Settings& settings_;
    KeyboardTyper& typer_;
    ReceivingLayout& receivingLayout_;
    Clipboard& clipboard_;
    Permissions& permissions_;
    Notifier& notifier_;
};

} // namespace velquin
