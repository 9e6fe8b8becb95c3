#pragma once

#include "platform/RecognizedLine.h"

#include <QList>
#include <QString>

namespace velquin {

/// Puts recognized pieces back in reading order: rows from top to bottom, each left to right,
/// one space between the pieces of a row and one line feed between rows.
namespace OCRLayout {

/// A piece joins the row being built when it overlaps the row's first piece vertically by more
/// than half of the smaller of the two heights; otherwise it starts the next row. Nothing is
/// trimmed, filtered or de-duplicated.
QString reassemble(const QList<RecognizedLine>& lines);

} // namespace OCRLayout

} // namespace velquin
