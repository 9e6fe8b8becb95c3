#include "OCRLayout.h"

#include <algorithm>
#include <numeric>

namespace velquin::OCRLayout {

QString reassemble(const QList<RecognizedLine>& lines) {
    QList<QRectF> boxes;
    boxes.reserve(lines.size());
    for (const RecognizedLine& line : lines)
        boxes << line.box.normalized();

    // Top to bottom: a larger middle is higher up. Equal middles keep the recognizer's order.
    QList<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return boxes[a].center().y() > boxes[b].center().y();
    });

    // Rows: each piece is measured against the first piece of the row being built, only.
    QList<QList<qsizetype>> rows;
    for (qsizetype index : std::as_const(order)) {
        if (!rows.isEmpty()) {
            const QRectF& anchor = boxes[rows.last().first()];
            const QRectF& box = boxes[index];
            const double overlap =
                std::min(anchor.bottom(), box.bottom()) - std::max(anchor.top(), box.top());
            const double ratio = overlap / std::min(anchor.height(), box.height());
            if (overlap > 0 && ratio > 0.5) {
                rows.last() << index;
                continue;
            }
        }
        rows << QList<qsizetype>{index};
    }

    // Each row left to right (equal left edges keep their order), pieces joined by a space.
    QStringList texts;
    for (QList<qsizetype>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&](qsizetype a, qsizetype b) {
            return boxes[a].left() < boxes[b].left();
        });
        QStringList pieces;
        for (qsizetype index : std::as_const(row))
            pieces << lines[index].text;
        texts << pieces.join(QLatin1Char(' '));
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace velquin::OCRLayout
