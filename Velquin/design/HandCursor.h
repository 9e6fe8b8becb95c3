#pragma once

class QWidget;

namespace velquin {

/// The pointing hand over a control while it is enabled. It is the widget's own cursor, which
/// the window system shows only while the pointer is over the widget: the arrow comes back when
/// the pointer leaves or the window closes.
namespace HandCursor {
void attach(QWidget* widget);
} // namespace HandCursor

} // namespace velquin
