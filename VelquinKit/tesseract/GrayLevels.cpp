/*
 * Tallies how often each gray value occurs, one byte read as one pixel, and picks the most
 * frequent from such a tally.
 */
#include "tesseract/GrayLevels.h"

#include <algorithm>

namespace velquin::GrayLevels {

std::array<qint64, 256> histogram(const QImage& gray, const QRect& area) {
    // An area wholly outside the image leaves nothing to loop over, so all counts stay zero.
    const QRect counted = area.isNull() ? gray.rect() : area.intersected(gray.rect());
    std::array<qint64, 256> counts = {};
    for (int y = counted.top(); y <= counted.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = counted.left(); x <= counted.right(); ++x)
            ++counts[row[x]];
    }
    return counts;
}

int mostCommon(const std::array<qint64, 256>& counts) {
    // On a tie the darker value wins.
    return int(std::max_element(counts.cbegin(), counts.cend()) - counts.cbegin());
}

} // namespace velquin::GrayLevels
