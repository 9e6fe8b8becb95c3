#include "tesseract/TesseractRecognizer.h"

#include "capture/OCROptions.h"
#include "tesseract/InterfaceText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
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

/// How many pixels of a gray image have each value.
std::array<qint64, 256> histogram(const QImage& gray) {
    std::array<qint64, 256> counts = {};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++counts[row[x]];
    }
    return counts;
}

QImage prepared(const QImage& image, const TesseractRecognizer::Tuning& tuning) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (tuning.invertDark) {
        // The background is what most pixels show; text is a small part of any crop.
        const std::array<qint64, 256> counts = histogram(gray);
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
    const std::array<qint64, 256> counts = histogram(gray);
    const int background = int(std::max_element(counts.cbegin(), counts.cend()) - counts.cbegin());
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
    QList<QPair<QRect, std::vector<Span>>> erase;
    forEachComponent(
        width, height, [&](int x, int y) { return gray.constScanLine(y)[x] < stroke; },
        [&](const std::vector<Span>& spans) {
            qint64 count = 0;
            const QRect box = boundingBox(spans, &count);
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
            const bool outline = columns.size() > 2 && edgesDrawn(corner) &&
                                 side(0, 1) >= 0.9 * straight &&
                                 side(last, last - 1) >= 0.9 * straight &&
                                 inner <= 0.02 * core.width() * core.height();
            if (outline && aspect >= 1.5) {
                // A button's outline: the label inside stays, to be read in its row.
                erase.append({QRect(), spans});
            } else if (outline && aspect >= 0.8 && aspect <= 1.25 &&
                       // Square corners too: a check box, not a round letter.
                       edgesDrawn(box.height() / 10) &&
                       blank(QRect(box.left() - box.height(), box.top(), box.height(),
                                   box.height())) &&
                       blank(QRect(box.right() + 1, box.top(), box.height() / 5, box.height()))) {
                // A check box, with its check mark: first in its row, a gap before its label
                // (a square letter such as a monospaced "o" has neighbours).
                erase.append({box, {}});
            }
        });
    for (const auto& [box, spans] : erase) {
        if (!box.isNull()) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                std::fill_n(gray.scanLine(y) + box.left(), box.width(), paper);
        }
        for (const Span& span : spans)
            std::fill_n(gray.scanLine(span.y) + span.from, span.to - span.from + 1, paper);
    }
    return int(erase.size());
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
    }
    // Without correction the engine reads characters only, never words from its dictionaries.
    std::vector<std::string> names{"debug_file"};
    std::vector<std::string> values{"/dev/null"};
    if (!languageCorrection) {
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
        eraseControls(gray, int(8 * enlargement), int(60 * enlargement));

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
