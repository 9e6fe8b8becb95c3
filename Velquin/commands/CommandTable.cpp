/*
 * Holds the commands in one constant table and finds an entry by command, shortcut id or action
 * name. The lookups hand out references and pointers into that table, so callers neither copy nor
 * free an entry.
 */
#include "commands/CommandTable.h"

namespace velquin::commandTable {

const std::array<CommandEntry, 2>& all() {
    // Built at the first call and kept until the program ends, which keeps those pointers valid.
    static const std::array<CommandEntry, 2> entries{{
        {Command::typeClipboard, 1, "type-clipboard", "type-clipboard",
         "Type the clipboard into the focused window, as the Ctrl+Alt+V shortcut does (starts "
         "Velquin first if needed). Bind it to a key of your own where the desktop keeps "
         "Ctrl+Alt+V for itself.",
         "type-clipboard", "velquin-type-clipboard", "gnome.shortcut.type",
         Hotkey{U'v', Modifier::control | Modifier::alt}, "menu.type"},
        {Command::captureText, 2, "capture", "capture",
         "Capture text from the screen onto the clipboard, as the Ctrl+Alt+C shortcut does "
         "(starts Velquin first if needed).",
         "capture-text", "velquin-capture", "gnome.shortcut.capture",
         Hotkey{U'c', Modifier::control | Modifier::alt}, "menu.capture"},
    }};
    return entries;
}

const CommandEntry& of(Command command) {
    // Relies on the order of the rows: typing at index 0, capture at 1. Reordering them would swap
    // the commands here.
    return all()[command == Command::typeClipboard ? 0 : 1];
}

const CommandEntry* withShortcutId(std::uint32_t id) {
    for (const CommandEntry& entry : all()) {
        if (entry.shortcutId == id)
            return &entry;
    }
    return nullptr;
}

const CommandEntry* withAction(const QString& action) {
    for (const CommandEntry& entry : all()) {
        // The match is exact: "capture" finds the second entry, while its desktop id
        // "capture-text" finds none.
        if (action == QLatin1String(entry.action))
            return &entry;
    }
    return nullptr;
}

QKeySequence keySequence(Command command) {
    // For control and alt with `v`, the flags combine with the code of `V`, 0x56, which is also
    // `Qt::Key_V`, giving Ctrl+Alt+V.
    const Hotkey& keys = of(command).keys;
    int combination = 0;
    if (keys.modifiers & Modifier::control)
        combination |= Qt::CTRL;
    if (keys.modifiers & Modifier::alt)
        combination |= Qt::ALT;
    if (keys.modifiers & Modifier::shift)
        combination |= Qt::SHIFT;
    if (keys.modifiers & Modifier::super)
        combination |= Qt::META;
    // A letter's key is named by its capital.
    combination |= int(QChar(char16_t(keys.key)).toUpper().unicode());
    return QKeySequence(combination);
}

} // namespace velquin::commandTable
