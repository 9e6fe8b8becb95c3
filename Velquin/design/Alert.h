#pragma once

#include <QMessageBox>

namespace velquin::alert {

/// A new message box of Velquin's: its window title is Velquin's name, it stays on top of other
/// applications' windows and deletes itself once closed. Both texts show exactly as written
/// (`format` is Qt::PlainText unless a caller states otherwise): an alert may carry text from
/// outside Velquin (a release feed, a file name) that must never turn into links or formatting.
/// Not shown yet: add its buttons, then `showInFront` or exec.
QMessageBox* make(const QString& text, const QString& informativeText = {},
                  QMessageBox::Icon icon = QMessageBox::NoIcon,
                  Qt::TextFormat format = Qt::PlainText);

/// Shows `box` in front of whatever application is active.
void showInFront(QWidget* box);

} // namespace velquin::alert
