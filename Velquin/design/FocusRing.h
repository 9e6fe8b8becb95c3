#pragma once

#include <QRectF>

class QPainter;
class QWidget;

namespace velquin {

/// The ring that shows which control has the keyboard focus: drawn once focus came to the control
/// from the keyboard (Tab, Shift+Tab, arrows, a mnemonic), and not when a click put it there, as
/// desktops do.
namespace FocusRing {

/// Follows how `widget` gets the focus, and repaints it when the ring comes or goes.
void attach(QWidget* widget);
/// Whether `widget` shows the ring now.
bool shows(const QWidget* widget);
/// Draws the ring 2 wide just inside `rect`'s rounded rectangle, in the appearance's accent, when
/// `widget` shows it.
void paint(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius);

} // namespace FocusRing

} // namespace velquin
