#pragma once

#include "platform/HotkeyService.h"

#include <QKeySequence>
#include <QString>
#include <array>
#include <cstdint>

namespace velquin {

/// The two commands a shortcut starts, as well as the tray, the command line and other programs.
enum class Command { typeClipboard, captureText };

/// Every name a command has, in one place: each place that starts or binds a command reads it
/// here. The names kept by the desktop (its shortcut settings, GNOME's keybindings) must never
/// change, or the user's bindings would be lost.
struct CommandEntry {
    Command command;
    /// The id its shortcut is registered under.
    std::uint32_t shortcutId;
    /// Its action among org.freedesktop.Application's ("type-clipboard").
    const char* action;
    /// Its command-line option, without the dashes ("type-clipboard").
    const char* option;
    /// What the command line's help says of the option.
    const char* optionHelp;
    /// Its shortcut's id in the desktop's shortcut settings (the portal's, KDE's).
    const char* desktopShortcutId;
    /// The key of its entry among GNOME's custom keybindings.
    const char* gnomeKeybinding;
    /// The text id of that entry's name in GNOME Settings.
    const char* gnomeKeybindingName;
    /// Its keys, unless the desktop gives others.
    Hotkey keys;
    /// The text id of its title, in the menus and wherever its shortcut is shown.
    const char* title;
};

namespace commandTable {

/// Both commands, typing first.
const std::array<CommandEntry, 2>& all();
const CommandEntry& of(Command command);
/// The command whose shortcut is registered under `id`; none for another id.
const CommandEntry* withShortcutId(std::uint32_t id);
/// The command of `action`; none for another action.
const CommandEntry* withAction(const QString& action);
/// The keys of a command's shortcut, as Qt names them.
QKeySequence keySequence(Command command);

} // namespace commandTable

} // namespace velquin
