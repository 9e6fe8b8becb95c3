#include "tesseract/ControlEraser.h"

#include "tesseract/GrayLevels.h"

#include <QPair>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace velquin::ControlEraser {

namespace {

/// One row's run of a connected component.
struct Span {
    int y, from, to;
};

/// Calls `found` with the spans of each 4-connected component of the pixels where `inside(x, y)`
/// holds. One bit per pixel for "seen", and a stack of spans rather than of pixels: a few
/// megabytes at most, even for the largest image the engine is given.
template <typename Inside, typename Found>
void forEachComponent(int width, int height, Inside inside, Found found) {
    std::vector<bool> seen(std::size_t(width) * std::size_t(height), false);
    const auto at = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + x; };
    std::vector<std::pair<int, int>> stack;
    std::vector<Span> spans;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[at(x0, y0)] || !inside(x0, y0))
                continue;
            spans.clear();
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                if (seen[at(x, y)])
                    continue;
                // The whole run of the row through (x, y), then the runs it touches above and
                // below.
                int from = x, to = x;
                while (from > 0 && inside(from - 1, y) && !seen[at(from - 1, y)])
                    --from;
                while (to + 1 < width && inside(to + 1, y) && !seen[at(to + 1, y)])
                    ++to;
                for (int i = from; i <= to; ++i)
                    seen[at(i, y)] = true;
                spans.push_back({y, from, to});
                for (const int ny : {y - 1, y + 1}) {
                    if (ny < 0 || ny >= height)
                        continue;
                    bool inRun = false;
                    for (int i = from; i <= to; ++i) {
                        const bool open = inside(i, ny) && !seen[at(i, ny)];
                        if (open && !inRun)
                            stack.push_back({i, ny});
                        inRun = open;
                    }
                }
            }
            found(spans);
        }
    }
}

QRect boundingBox(const std::vector<Span>& spans, qint64* count) {
    int left = spans.front().from, right = spans.front().to;
    int top = spans.front().y, bottom = top;
    qint64 pixels = 0;
    for (const Span& span : spans) {
        left = std::min(left, span.from);
        right = std::max(right, span.to);
        top = std::min(top, span.y);
        bottom = std::max(bottom, span.y);
        pixels += span.to - span.from + 1;
    }
    *count = pixels;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

/// The marks that are controls leading a row of text: check boxes, radio buttons and switches.
/// `faces` are what stands out from the page at all, where a control's face shows whole;
/// `letters` what stands out clearly, where letters keep apart. A control is a face at least
/// about as wide as high, holding at most one mark of its own (a check, a dot, a knob), set
/// apart from the label after it, reaching above the label's tallest letters and down to its
/// baseline, and well taller than its small letters.
std::vector<QRect> leadingControls(const std::vector<QRect>& faces, std::vector<QRect> letters,
                                   int minimumHeight, int maximumHeight) {
    const auto byLeft = [](const QRect& a, const QRect& b) { return a.left() < b.left(); };
    std::sort(letters.begin(), letters.end(), byLeft);
    const auto startingAt = [&](int x) {
        return std::lower_bound(letters.cbegin(), letters.cend(), x,
                                [](const QRect& other, int left) { return other.left() < left; });
    };
    const auto median = [](std::vector<int>& values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    std::vector<QRect> controls;
    std::vector<int> tops, bottoms, heights;
    for (const QRect& face : faces) {
        const int h = face.height();
        const double aspect = double(face.width()) / h;
        if (h < minimumHeight || h > maximumHeight || aspect < 0.75 || aspect > 2.8)
            continue;
        // Its own marks: its outline, as large as itself, and at most one smaller one. A word
        // whose letters run together holds several.
        int own = 0;
        for (auto it = startingAt(face.left()); it != letters.cend() && it->left() <= face.right();
             ++it)
            own +=
                face.contains(*it) && 2.0 * it->width() * it->height() < double(h) * face.width();
        if (own > 1)
            continue;
        // The label: the letters just after, centred within the control's height.
        tops.clear();
        bottoms.clear();
        heights.clear();
        int labelLeft = std::numeric_limits<int>::max();
        for (auto it = startingAt(face.right() + 1);
             it != letters.cend() && it->left() <= face.right() + 8 * h; ++it) {
            const int middle = it->center().y();
            if (middle < face.top() || middle > face.bottom() || it->height() > h)
                continue;
            tops.push_back(it->top());
            bottoms.push_back(it->bottom());
            heights.push_back(it->height());
            labelLeft = std::min(labelLeft, it->left());
        }
        if (tops.size() < 3 || labelLeft - face.right() - 1 < 0.15 * h)
            continue;
        const int baseline = median(bottoms);
        const int capTop = *std::min_element(tops.cbegin(), tops.cend());
        const double tall = std::max(1, baseline - capTop);
        // The small letters' height: a low one of the letters' heights, dots and commas aside.
        heights.erase(std::remove_if(heights.begin(), heights.end(),
                                     [&](int height) { return height < 0.4 * tall; }),
                      heights.end());
        if (heights.empty())
            continue;
        std::sort(heights.begin(), heights.end());
        const int small = heights[heights.size() / 4];
        if (face.top() <= capTop - 0.05 * tall && face.bottom() >= baseline - 0.1 * tall &&
            h >= 1.1 * tall && h >= 1.5 * small)
            controls.push_back(face);
    }
    return controls;
}

} // namespace

QList<QRect> darkPatches(const QImage& gray, int minimumHeight, int maximumHeight) {
    const int width = gray.width();
    const int height = gray.height();
    QList<QRect> patches;
    forEachComponent(
        width, height, [&](int x, int y) { return gray.constScanLine(y)[x] < 128; },
        [&](const std::vector<Span>& spans) {
            qint64 count = 0;
            const QRect box = boundingBox(spans, &count);
            const double fill = double(count) / (double(box.width()) * box.height());
            if (box.height() >= minimumHeight && box.height() <= maximumHeight &&
                box.width() >= 2 * box.height() && fill >= 0.6 &&
                double(box.width()) * box.height() < 0.4 * double(width) * height)
                patches.append(box);
        });
    return patches;
}

int eraseControls(QImage& gray, int minimumHeight, int maximumHeight) {
    const int width = gray.width();
    const int height = gray.height();
    // Strokes are what stands out from the background (what most pixels show), however faint:
    // outlines of light themes are often a pale gray.
    const int background = GrayLevels::mostCommon(GrayLevels::histogram(gray));
    const int stroke = background - 40;
    const uchar paper = uchar(background);
    // Whether nothing stands out in a part of the image.
    const auto blank = [&](const QRect& area) {
        const QRect clipped = area.intersected(gray.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            const uchar* row = gray.constScanLine(y);
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                if (row[x] < stroke)
                    return false;
            }
        }
        return true;
    };
    // Whether nothing stands before a mark in its row, as far as it is high.
    const auto firstInRow = [&](const QRect& box) {
        return blank(QRect(box.left() - box.height(), box.top(), box.height(), box.height()));
    };
    QList<QPair<QRect, std::vector<Span>>> erase;
    QList<QRect> fill;
    QList<QRect> buttons;
    QList<QPair<QRect, std::vector<Span>>> bars;
    std::vector<QRect> letters;
    // Candidates for controls leading a label: what stands out clearly, and faint faces.
    std::vector<QRect> faces;
    forEachComponent(
        width, height, [&](int x, int y) { return gray.constScanLine(y)[x] < stroke; },
        [&](const std::vector<Span>& spans) {
            qint64 count = 0;
            const QRect box = boundingBox(spans, &count);
            if (box.height() >= 3)
                letters.push_back(box);
            if (box.height() < minimumHeight || box.height() > maximumHeight)
                return;
            const double aspect = double(box.width()) / box.height();
            // An outline: every side of the box drawn straight along (rounded corners aside),
            // nothing inside. Letters such as D or O fail the sides.
            const int corner = box.height() / 5;
            const QRect core = box.adjusted(box.height() / 4, box.height() / 4, -box.height() / 4,
                                            -box.height() / 4);
            // Whether the top and bottom edges are drawn along at least 90 % of their length,
            // `inset` pixels at each end aside.
            const auto edgesDrawn = [&](int inset) {
                qint64 top = 0, bottom = 0;
                for (const Span& span : spans) {
                    const int from = std::max(span.from, box.left() + inset);
                    const int to = std::min(span.to, box.right() - inset);
                    if (span.y <= box.top() + 1 && to >= from)
                        top += to - from + 1;
                    if (span.y >= box.bottom() - 1 && to >= from)
                        bottom += to - from + 1;
                }
                const double along = 0.9 * (box.width() - 2.0 * inset);
                return top >= along && bottom >= along;
            };
            std::vector<int> columns(std::size_t(box.width()), 0);
            qint64 inner = 0;
            for (const Span& span : spans) {
                if (span.y < box.top() + corner || span.y > box.bottom() - corner)
                    continue;
                for (int x = span.from; x <= span.to; ++x) {
                    ++columns[std::size_t(x - box.left())];
                    if (core.contains(x, span.y))
                        ++inner;
                }
            }
            const auto side = [&](std::size_t i, std::size_t j) {
                return std::max(columns[i], columns[j]);
            };
            const std::size_t last = columns.size() - 1;
            const double straight = box.height() - 2.0 * corner;
            // Every side of the box drawn straight along, rounded corners aside.
            const bool boxed = columns.size() > 2 && edgesDrawn(corner) &&
                               side(0, 1) >= 0.9 * straight &&
                               side(last, last - 1) >= 0.9 * straight;
            const bool outline = boxed && inner <= 0.02 * core.width() * core.height();
            if (boxed && aspect >= 1.5)
                buttons.append(box);
            else
                faces.push_back(box);
            if (box.width() <= std::max(3, box.height() / 8) &&
                double(count) >= 0.8 * double(box.width()) * box.height()) {
                // A straight upright bar: perhaps the side of a field whose top and bottom are
                // drawn fainter.
                bars.append({box, spans});
            }
            if (outline && aspect >= 1.5) {
                // A button's outline: the label inside stays, to be read in its row.
                erase.append({QRect(), spans});
            } else if (boxed && !outline && aspect >= 2 &&
                       double(count) >= 0.6 * double(box.width()) * box.height() &&
                       double(box.width()) * box.height() < 0.4 * double(width) * height) {
                // A filled button or bar: its label is made dark on the page's own paper, so
                // that it reads in its row with the labels beside it.
                fill.append(box);
            } else if (outline && aspect >= 0.8 && aspect <= 1.25 &&
                       // Square corners too: a check box, not a round letter.
                       edgesDrawn(box.height() / 10) && firstInRow(box) &&
                       blank(QRect(box.right() + 1, box.top(), box.height() / 5, box.height()))) {
                // A check box, with its check mark: first in its row, a gap before its label
                // (a square letter such as a monospaced "o" has neighbours).
                erase.append({box, {}});
            }
        });
    // Two bars of a height, their tops and bottoms joined by lines that stand out however
    // faintly: the sides of a field's frame. Letters such as "l" are not joined.
    const auto joined = [&](int y, int from, int to) {
        for (int row = std::max(0, y - 3); row <= std::min(height - 1, y + 3); ++row) {
            const uchar* line = gray.constScanLine(row);
            // Given up on as soon as too much of the row is blank: rows of text are.
            const int allowed = (to - from + 1) / 10;
            int blank = 0;
            for (int x = from; x <= to && blank <= allowed; ++x)
                blank += std::abs(line[x] - background) <= 8;
            if (blank <= allowed)
                return true;
        }
        return false;
    };
    std::sort(bars.begin(), bars.end(),
              [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    QList<bool> frameSide(bars.size(), false);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QRect& left = bars[i].first;
        const int slack = std::max(2, left.height() / 10);
        for (qsizetype j = i + 1; j < bars.size(); ++j) {
            const QRect& right = bars[j].first;
            if (std::abs(right.top() - left.top()) > slack ||
                std::abs(right.bottom() - left.bottom()) > slack ||
                right.left() - left.right() < 1.5 * left.height())
                continue;
            if (joined(left.top(), left.right() + 1, right.left() - 1) &&
                joined(left.bottom(), left.right() + 1, right.left() - 1)) {
                frameSide[i] = frameSide[j] = true;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (frameSide[i])
            erase.append({QRect(), bars[i].second});
    }

    // The faces of check boxes and radio buttons may stand out only faintly, lighter or darker
    // than the page. Buttons are not controls leading a label, whatever follows them.
    forEachComponent(
        width, height,
        [&](int x, int y) { return std::abs(gray.constScanLine(y)[x] - background) > 12; },
        [&](const std::vector<Span>& spans) {
            qint64 count = 0;
            const QRect box = boundingBox(spans, &count);
            if (box.height() < minimumHeight || box.height() > maximumHeight ||
                std::any_of(buttons.cbegin(), buttons.cend(),
                            [&](const QRect& b) { return b.intersects(box); }))
                return;
            // A face of its own: a faint area, not only the faint edges of letters run
            // together. Its inside stays faint some way in every direction.
            const auto faint = [&](int x, int y) {
                if (!gray.rect().contains(x, y))
                    return false;
                const int difference = std::abs(gray.constScanLine(y)[x] - background);
                return difference > 12 && difference <= background - stroke;
            };
            const int reach = std::max(2, minimumHeight / 6);
            qint64 inside = 0;
            for (const Span& span : spans) {
                for (int x = span.from; x <= span.to; ++x)
                    inside += faint(x, span.y) && faint(x - reach, span.y) &&
                              faint(x + reach, span.y) && faint(x, span.y - reach) &&
                              faint(x, span.y + reach);
            }
            if (inside >= 0.1 * double(box.width()) * box.height())
                faces.push_back(box);
        });
    for (const QRect& box :
         leadingControls(faces, std::move(letters), minimumHeight, maximumHeight)) {
        if (firstInRow(box))
            erase.append({box.adjusted(-1, -1, 1, 1), {}});
    }
    for (const auto& [box, spans] : erase) {
        if (!box.isNull()) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                std::fill_n(gray.scanLine(y) + box.left(), box.width(), paper);
        }
        for (const Span& span : spans)
            std::fill_n(gray.scanLine(span.y) + span.from, span.to - span.from + 1, paper);
    }
    for (const QRect& box : fill) {
        // Inside the edges, whose rounded corners hold some of the page.
        const int inset = std::max(1, box.height() / 6);
        const QRect inner = box.adjusted(inset, inset, -inset, -inset);
        const std::array<qint64, 256> values = GrayLevels::histogram(gray, inner);
        const int face = GrayLevels::mostCommon(values);
        // The label is what differs from the face, lighter or darker; its strongest pixels
        // become ink.
        std::array<qint64, 256> distances = {};
        for (int v = 0; v < 256; ++v)
            distances[std::abs(v - face)] += values[v];
        const qint64 total = qint64(inner.width()) * inner.height();
        qint64 seen = 0;
        int contrast = 255;
        for (int d = 255; d > 0; --d) {
            seen += distances[d];
            if (seen * 100 >= total) {
                contrast = std::max(d, 40);
                break;
            }
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            uchar* row = gray.scanLine(y);
            for (int x = box.left(); x <= box.right(); ++x) {
                if (!inner.contains(x, y)) {
                    row[x] = paper;
                    continue;
                }
                const int ink = std::min(255, 255 * std::abs(row[x] - face) / contrast);
                row[x] = uchar(std::min(int(paper), 255 - ink));
            }
        }
    }
    return int(erase.size() + fill.size());
}

} // namespace velquin::ControlEraser
