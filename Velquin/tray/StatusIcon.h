#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <optional>

class QPainter;
class QRectF;
class QSizeF;

namespace velquin {

/// The tray icon: a tile with a sheet of paper and a V on it, and a status dot: violet to cyan
/// with a green dot when Velquin is ready, gray with an orange dot when it needs access. Drawn
/// from vectors at every size a panel asks for.
QIcon statusIcon(bool ready);
/// Paints the status icon into `target`, keeping its 20 by 18 proportions.
void paintStatusIcon(QPainter& painter, const QRectF& target, bool ready);

/// Velquin's own icon: the ready tile, paper and V of the status icon, without the dot.
QIcon appIcon();
void paintAppIcon(QPainter& painter, const QRectF& target);

/// A 16 by 16 menu tile of `accent` with the white `symbol` on it; none when the symbol has no
/// glyph.
std::optional<QIcon> menuIcon(const QString& symbol, const QColor& accent);
void paintMenuIcon(QPainter& painter, const QRectF& target, const QString& symbol,
                   const QColor& accent);

/// How much a menu symbol of `glyph` size is scaled: to 10 across at most, never enlarged.
double menuSymbolScale(const QSizeF& glyph);

/// The sizes, in pixels, the icons are drawn at for panels and menus (and twice these).
const QList<int>& iconSizes();

} // namespace velquin
