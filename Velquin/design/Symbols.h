#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace velquin {

/// The symbols of Velquin's interface, named as its views name them ("keyboard",
/// "settings", ...), drawn with glyphs of the Material Icons font built into the program.
namespace Symbols {

/// The glyph of a symbol, or none for a name without one (the caller then shows no icon).
std::optional<char16_t> glyph(const QString& name);
/// Every symbol name that has a glyph.
QStringList names();
/// The font of the glyphs, its symbols `size` pixels high.
QFont font(double size);
/// Draws a symbol centred on `center`, `size` high, in `color`; false (nothing drawn) for a name
/// without a glyph.
bool paint(QPainter& painter, const QString& name, const QPointF& center, double size,
           const QColor& color);

} // namespace Symbols

/// The desktop's interface font at `size` logical pixels and `weight`.
QFont uiFont(double size, QFont::Weight weight = QFont::Normal);

} // namespace velquin
