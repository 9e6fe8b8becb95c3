#include "tesseract/TesseractRecognizer.h"

#include "capture/OCROptions.h"
#include "tesseract/GrayLevels.h"
#include "tesseract/InterfaceText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QtGlobal>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#ifndef VELQUIN_TESSDATA_DIR
#define VELQUIN_TESSDATA_DIR "/usr/share/tesseract-ocr/5/tessdata"
#endif

namespace velquin {

namespace {

// Tesseract keeps its own names for the two written forms of Chinese.
struct ScriptVariant {
    const char* traineddata;
    const char* identifier;
};
constexpr ScriptVariant scriptVariants[] = {{"chi_sim", "zh-Hans"}, {"chi_tra", "zh-Hant"}};

// The engine refuses images larger than this on either side.
constexpr int maximumSide = 32000;
// Beyond this many pixels the image is reduced before recognition, which keeps memory bounded.
constexpr qint64 maximumPixels = 40'000'000;
// Below this size on either side there is no text to read.
constexpr int minimumSide = 3;

QImage prepared(const QImage& image, const TesseractRecognizer::Tuning& tuning) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (tuning.invertDark) {
        // The background is what most pixels show; text is a small part of any crop.
        const std::array<qint64, 256> counts = GrayLevels::histogram(gray);
        const qint64 half = qint64(gray.width()) * gray.height() / 2;
        qint64 seen = 0;
        int median = 0;
        for (; median < 256; ++median) {
            seen += counts[median];
            if (seen > half)
                break;
        }
        if (median < 128)
            gray.invertPixels();
    }
    double scale = tuning.scale;
    const double area = double(gray.width()) * gray.height() * scale * scale;
    if (area > double(maximumPixels))
        scale *= std::sqrt(double(maximumPixels) / area);
    scale =
        std::min({scale, double(maximumSide) / gray.width(), double(maximumSide) / gray.height()});
    const int width = int(gray.width() * scale);
    const int height = int(gray.height() * scale);
    if (width < minimumSide || height < minimumSide)
        return {};
    if (width == gray.width() && height == gray.height())
        return gray;
    return gray.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Tesseract spreads each text line over several OpenMP threads. On the small images of a screen
// capture their start-up and busy waiting cost far more than they save: a median 650 ms per
// capture instead of 110 ms on two cores. Parallel regions are made to run on the calling thread.
// OpenMP comes with Tesseract, when it was built with it; without it there is nothing to do.
void keepRecognitionOnOneThread() {
    using SetLevels = void (*)(int);
    if (auto set = reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        set(0);
}

} // namespace

struct TesseractRecognizer::Engine {
    QMutex mutex;
    tesseract::TessBaseAPI api;
    QString languages;
    bool languageCorrection = true;
    bool ready = false;
};

struct TesseractRecognizer::Cache {
    // Loading a language set takes long and its models take tens of megabytes: the most recent
    // sets stay loaded, the oldest is dropped once there are more.
    static constexpr std::size_t capacity = 2;
    QMutex mutex;
    std::list<std::shared_ptr<Engine>> engines;
    int loads = 0;
    // The vocabulary of interfaces, as the engine reads it: from files.
    std::unique_ptr<QTemporaryDir> vocabulary;
    QByteArray words, patterns;

    /// Writes the vocabulary's files; on failure the engines do without.
    void writeVocabulary() {
        vocabulary = std::make_unique<QTemporaryDir>();
        const auto write = [&](const QString& name, const QStringList& lines) -> QByteArray {
            QFile file(vocabulary->filePath(name));
            if (!vocabulary->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return {};
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            file.close();
            return file.error() == QFileDevice::NoError ? QFile::encodeName(file.fileName())
                                                        : QByteArray();
        };
        words = write(QStringLiteral("interface.user-words"), InterfaceText::keyNames());
        patterns =
            write(QStringLiteral("interface.user-patterns"), InterfaceText::shortcutPatterns());
        if (words.isEmpty() || patterns.isEmpty())
            words.clear();
    }
};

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

/// What a mark read as a hyphen, a colon or a full stop is, by the shape of its ink between
/// `top` and `baseline`: a lone small dot well above the baseline is a middle dot, which the
/// engine has no model for.
QString punctuationByShape(const QImage& gray, const QRect& symbol, int top, int baseline,
                           const QString& read) {
    const QRect area =
        QRect(symbol.left(), top, symbol.width(), baseline - top + 1).intersected(gray.rect());
    const int letters = baseline - top;
    if (area.isEmpty() || letters < 6)
        return read;
    int darkest = 255, lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min(darkest, int(row[x]));
            lightest = std::max(lightest, int(row[x]));
        }
    }
    if (lightest - darkest < 60)
        return read;
    const int threshold = (darkest + lightest) / 2;
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (row[x] < threshold)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return read;
    const double aspect = double(ink.width()) / ink.height();
    const int middle = ink.center().y();
    if (ink.height() <= 0.3 * letters && aspect >= 0.6 && aspect <= 1.7 &&
        middle <= baseline - 0.2 * letters && middle >= baseline - 0.65 * letters)
        return QStringLiteral("·");
    // Three dots side by side on the baseline, read as one: an ellipsis.
    int dots = 0;
    bool inDot = false;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        bool inked = false;
        for (int y = ink.top(); y <= ink.bottom() && !inked; ++y)
            inked = gray.constScanLine(y)[x] < threshold;
        dots += inked && !inDot;
        inDot = inked;
    }
    if (read == QLatin1String(".") && dots == 3 && ink.height() <= 0.3 * letters &&
        ink.width() >= 4 * ink.height() && middle > baseline - 0.2 * letters)
        return QStringLiteral("\u2026");
    return read;
}

/// The text of the line at `line`, its middle dots told from hyphens, colons and full stops.
QString lineText(const tesseract::ResultIterator& line, const QImage& gray, const QString& read) {
    int left = 0, top = 0, right = 0, bottom = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!line.BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom) ||
        !line.Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2))
        return read;
    tesseract::ResultIterator it(line);
    QString rebuilt, changed;
    bool any = false;
    int previousRight = -1;
    do {
        if (!rebuilt.isEmpty() && it.IsAtBeginningOf(tesseract::RIL_WORD)) {
            rebuilt += QLatin1Char(' ');
            changed += QLatin1Char(' ');
        }
        const std::unique_ptr<char[]> utf8(it.GetUTF8Text(tesseract::RIL_SYMBOL));
        const QString symbol = utf8 ? QString::fromUtf8(utf8.get()) : QString();
        QString shaped = symbol;
        int l = 0, t = 0, r = 0, b = 0;
        if (!it.BoundingBox(tesseract::RIL_SYMBOL, &l, &t, &r, &b))
            return read;
        const int x = (l + r) / 2;
        const int baseline =
            x2 == x1 ? y1 : y1 + int(std::lround(double(y2 - y1) * (x - x1) / (x2 - x1)));
        const bool last = it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_SYMBOL);
        if (symbol == QLatin1String("-") || symbol == QLatin1String(":") ||
            symbol == QLatin1String(".")) {
            shaped = punctuationByShape(gray, QRect(QPoint(l, t), QPoint(r - 1, b - 1)), top,
                                        baseline, symbol);
        } else if (last && it.IsAtBeginningOf(tesseract::RIL_WORD) && previousRight >= 0 &&
                   l - previousRight > 2 * (baseline - top) &&
                   QStringView(u";,>\u203A\u00BB").contains(symbol)) {
            // Far to the right of the rest, a mark read as punctuation: a submenu's arrow.
            shaped.clear();
            changed.chop(1);
        }
        any = any || shaped != symbol;
        previousRight = r;
        rebuilt += symbol;
        changed += shaped;
        if (last)
            break;
    } while (it.Next(tesseract::RIL_SYMBOL));
    // Only where the symbols make up the line as the engine gave it.
    return any && rebuilt == read ? changed : read;
}

} // namespace

QList<QRect> TesseractRecognizer::darkPatches(const QImage& gray, int minimumHeight,
                                              int maximumHeight) {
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

int TesseractRecognizer::eraseControls(QImage& gray, int minimumHeight, int maximumHeight) {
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

TesseractRecognizer::TesseractRecognizer(QString dataPath)
    : TesseractRecognizer(std::move(dataPath), Tuning()) {}

TesseractRecognizer::TesseractRecognizer(QString dataPath, Tuning tuning)
    : m_dataPath(std::move(dataPath)), m_tuning(tuning), m_cache(std::make_unique<Cache>()) {
    keepRecognitionOnOneThread();
    if (m_dataPath.isEmpty()) {
        const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
        m_dataPath = prefix.isEmpty() ? QStringLiteral(VELQUIN_TESSDATA_DIR) : prefix;
    }
}

TesseractRecognizer::~TesseractRecognizer() = default;

QString TesseractRecognizer::dataPath() const {
    return m_dataPath;
}

int TesseractRecognizer::engineLoads() const {
    QMutexLocker locker(&m_cache->mutex);
    return m_cache->loads;
}

QString TesseractRecognizer::traineddataName(const QString& identifier) {
    for (const auto& variant : scriptVariants)
        if (identifier.compare(QLatin1String(variant.identifier), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(variant.traineddata);
    const QString code = identifier.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (code.isEmpty())
        return {};
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    if (language == QLocale::Chinese) {
        const QLocale locale(identifier);
        return QString::fromLatin1(
            locale.script() == QLocale::TraditionalChineseScript ? "chi_tra" : "chi_sim");
    }
    QString name = QLocale::languageToCode(language, QLocale::ISO639Part2T);
    if (name.isEmpty())
        name = QLocale::languageToCode(language, QLocale::ISO639Part2B);
    return name;
}

QString TesseractRecognizer::languageIdentifier(const QString& traineddata) {
    for (const auto& variant : scriptVariants)
        if (traineddata == QLatin1String(variant.traineddata))
            return QString::fromLatin1(variant.identifier);
    if (traineddata.size() != 3)
        return {};
    const QLocale::Language language =
        QLocale::codeToLanguage(traineddata, QLocale::ISO639Part2T | QLocale::ISO639Part2B);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    // The language's most common territory, as the identifiers are written: "fr-FR".
    const QLocale locale(language);
    if (locale.language() != language)
        return {};
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

std::optional<QStringList> TesseractRecognizer::supportedLanguages() {
    const QDir folder(m_dataPath);
    if (!folder.exists())
        return std::nullopt;
    QStringList identifiers;
    const QStringList files = folder.entryList({QStringLiteral("*.traineddata")},
                                               QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        const QString identifier = languageIdentifier(file.chopped(int(qstrlen(".traineddata"))));
        if (!identifier.isEmpty() && !identifiers.contains(identifier))
            identifiers.append(identifier);
    }
    if (identifiers.isEmpty())
        return std::nullopt;
    return identifiers;
}

QString TesseractRecognizer::engineLanguages(const QStringList& identifiers) const {
    const auto installed = [this](const QString& name) {
        return !name.isEmpty() &&
               QFileInfo(QDir(m_dataPath).filePath(name + QStringLiteral(".traineddata")))
                   .isReadable();
    };
    const auto pick = [&](const QStringList& from) {
        QStringList names;
        for (const QString& identifier : from) {
            const QString name = traineddataName(identifier);
            if (installed(name) && !names.contains(name))
                names.append(name);
        }
        return names;
    };
    QStringList names = pick(identifiers);
    if (names.isEmpty())
        names = pick(OCROptions::defaultLanguages);
    return names.join(QLatin1Char('+'));
}

std::shared_ptr<TesseractRecognizer::Engine> TesseractRecognizer::engine(const QString& languages,
                                                                         bool languageCorrection) {
    std::shared_ptr<Engine> made;
    {
        QMutexLocker locker(&m_cache->mutex);
        auto& engines = m_cache->engines;
        for (auto it = engines.begin(); it != engines.end(); ++it) {
            if ((*it)->languages == languages && (*it)->languageCorrection == languageCorrection) {
                // Possibly still loading: its user waits on its own lock, nobody else does.
                engines.splice(engines.begin(), engines, it);
                return engines.front();
            }
        }
        made = std::make_shared<Engine>();
        made->languages = languages;
        made->languageCorrection = languageCorrection;
        // Held until the engine is loaded: those who want the same languages wait for it, those
        // who want others do not.
        made->mutex.lock();
        engines.push_front(made);
        while (engines.size() > Cache::capacity)
            engines.pop_back();
        ++m_cache->loads;
        if (languageCorrection && !m_cache->vocabulary)
            m_cache->writeVocabulary();
    }
    std::vector<std::string> names{"debug_file"};
    std::vector<std::string> values{"/dev/null"};
    if (languageCorrection && !m_cache->words.isEmpty()) {
        // Key names and key combinations, which no dictionary of the languages holds.
        names.emplace_back("user_words_file");
        values.emplace_back(m_cache->words.toStdString());
        names.emplace_back("user_patterns_file");
        values.emplace_back(m_cache->patterns.toStdString());
    }
    if (!languageCorrection) {
        // Without correction the engine reads characters only, never words from its dictionaries.
        for (const char* dictionary : {"load_system_dawg", "load_freq_dawg", "load_unambig_dawg",
                                       "load_punc_dawg", "load_number_dawg", "load_bigram_dawg"}) {
            names.emplace_back(dictionary);
            values.emplace_back("0");
        }
    }
    const QByteArray path = QFile::encodeName(m_dataPath);
    const QByteArray language = languages.toLatin1();
    made->ready = made->api.Init(path.constData(), language.constData(), tesseract::OEM_LSTM_ONLY,
                                 nullptr, 0, &names, &values, false) == 0;
    if (made->ready)
        made->api.SetPageSegMode(tesseract::PageSegMode(m_tuning.pageSegmentation));
    made->mutex.unlock();
    if (!made->ready) {
        // A failed load is not kept: the next capture tries again.
        QMutexLocker locker(&m_cache->mutex);
        m_cache->engines.remove(made);
    }
    return made;
}

void TesseractRecognizer::prepare(const QStringList& languages, bool languageCorrection) {
    const QString names = engineLanguages(languages);
    if (!names.isEmpty())
        engine(names, languageCorrection);
}

QList<RecognizedLine> TesseractRecognizer::recognize(const QImage& image,
                                                     const QStringList& languages,
                                                     bool languageCorrection) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return {};
    const QString names = engineLanguages(languages);
    if (names.isEmpty())
        return {};
    QImage gray = prepared(image, m_tuning);
    if (gray.isNull())
        return {};
    const double enlargement = double(gray.width()) / image.width();
    if (m_tuning.eraseControls)
        eraseControls(gray, int(8 * enlargement), int(90 * enlargement));

    const std::shared_ptr<Engine> engine = this->engine(names, languageCorrection);
    QMutexLocker locker(&engine->mutex);
    if (!engine->ready)
        return {};
    tesseract::TessBaseAPI& api = engine->api;
    api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    // Screens show text at about 96 dots per inch; enlarging raises that in proportion.
    api.SetSourceResolution(
        std::max(70, int(std::lround(96.0 * gray.width() / std::max(1, image.width())))));
    QList<RecognizedLine> lines;
    if (api.Recognize(nullptr) == 0) {
        const double width = gray.width();
        const double height = gray.height();
        std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
        if (it) {
            do {
                const std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
                if (!utf8)
                    continue;
                QString text = QString::fromUtf8(utf8.get());
                while (text.endsWith(QLatin1Char('\n')))
                    text.chop(1);
                text = lineText(*it, gray, text);
                text = InterfaceText::tidy(text);
                if (text.trimmed().isEmpty())
                    continue;
                int left = 0, top = 0, right = 0, bottom = 0;
                if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                    continue;
                lines.append({text, QRectF(left / width, 1.0 - bottom / height,
                                           (right - left) / width, (bottom - top) / height)});
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
    }
    if (m_tuning.patches) {
        const QRectF whole(0, 0, gray.width(), gray.height());
        for (const QRect& patch : darkPatches(gray, int(12 * enlargement), int(60 * enlargement))) {
            // Read already: a line runs across most of its width.
            const QRectF area(patch.x() / whole.width(),
                              1.0 - (patch.y() + patch.height()) / whole.height(),
                              patch.width() / whole.width(), patch.height() / whole.height());
            bool read = false;
            for (const RecognizedLine& line : lines) {
                const QRectF common = line.box.intersected(area);
                if (common.height() > 0 && common.width() > 0.5 * area.width())
                    read = true;
            }
            if (read)
                continue;
            // Inside the edges, whose rounded corners would read as bars.
            const int inset = patch.height() / 6;
            QImage crop = gray.copy(patch.adjusted(inset, inset, -inset, -inset));
            crop.invertPixels();
            api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
            api.SetImage(crop.constBits(), crop.width(), crop.height(), 1,
                         int(crop.bytesPerLine()));
            api.SetSourceResolution(std::max(70, int(std::lround(96.0 * enlargement))));
            if (api.Recognize(nullptr) == 0 && api.MeanTextConf() >= m_tuning.patchConfidence) {
                const std::unique_ptr<char[]> utf8(api.GetUTF8Text());
                QString text =
                    utf8 ? InterfaceText::tidy(QString::fromUtf8(utf8.get()).trimmed()) : QString();
                if (std::any_of(text.cbegin(), text.cend(),
                                [](QChar c) { return c.isLetterOrNumber(); }))
                    lines.append({text, area});
            }
            api.SetPageSegMode(tesseract::PageSegMode(m_tuning.pageSegmentation));
        }
    }
    api.Clear();
    return lines;
}

} // namespace velquin
