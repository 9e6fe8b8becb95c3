#pragma once

#include <QIcon>

class QPainter;
class QRectF;

namespace velquin {

/// The tray icon: Velquin's tile with a status dot, green when Velquin is ready, the tile gray
/// with an orange dot when it needs access. Drawn from vectors at every size a panel asks for.
QIcon statusIcon(bool ready);
/// Paints the status icon into `target`, keeping its 20 by 18 proportions.
void paintStatusIcon(QPainter& painter, const QRectF& target, bool ready);

} // namespace velquin
