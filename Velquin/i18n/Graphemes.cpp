/*
 * Cuts a text at a grapheme boundary; a shorter text comes back whole, and a count of zero or less
 * gives an empty one.
 */
#include "i18n/Graphemes.h"

#include <QTextBoundaryFinder>

namespace velquin {

QString leadingGraphemes(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace velquin
