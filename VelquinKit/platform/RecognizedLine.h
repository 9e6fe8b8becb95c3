#pragma once

#include <QRectF>
#include <QString>

namespace velquin {

/// One piece of text the recognizer found, where it found it: normalized image coordinates
/// (0 to 1 on both axes), origin at the bottom-left corner, y growing upwards.
struct RecognizedLine {
    QString text;
    QRectF box;

    friend bool operator==(const RecognizedLine&, const RecognizedLine&) = default;
};

} // namespace velquin
