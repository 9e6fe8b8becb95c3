#pragma once

class QMenuBar;
class QWidget;

namespace velquin {

class MenuCommands;

/// Puts the application's main menu on `window`: Velquin (About, Settings, Check for Updates,
/// Quit) and Edit (cut, copy, paste, select all, acting on the focused field). Where the desktop
/// shows a global menu, Qt exports it there; it is never drawn in the window. Its shortcuts work
/// through the window's own; here they are labels.
QMenuBar* installMainMenu(QWidget* window, MenuCommands& commands);

} // namespace velquin
