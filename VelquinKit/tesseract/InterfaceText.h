#pragma once

#include <QString>
#include <QStringList>

namespace velquin {

/// What the engine makes of interface text, put back as the screen shows it.
namespace InterfaceText {

/// One recognized line with its key combinations read right ("Ctri+O", "Ctril+N" → "Ctrl+O",
/// "Ctrl+N": in small fonts l, i, I, 1 and | look alike, and no dictionary backs a key name) and
/// the ellipsis that ends a menu entry or a button ("Open File..." → "Open File…": one glyph on
/// the screen, three dots in the engine's output), without the submenu arrow that ends a menu
/// entry ("Open Recent >").
QString tidy(const QString& line);

/// Key names as desktops print them in shortcut labels, in the interface languages.
const QStringList& keyNames();

/// Key combinations as shortcut labels show them, in the engine's pattern language ("\A" a
/// capital, "\d" a digit): "Ctrl+\A", "Shift+Ctrl+\A", "Alt+F\d"…
QStringList shortcutPatterns();

} // namespace InterfaceText

} // namespace velquin
