/*
 * Turns an image into lines of text with their boxes by means of Tesseract. recognize() maps the
 * language identifiers to installed models, makes a gray image, has its controls painted over,
 * reads it, and then reads the dark patches that no line covers. Each line goes through
 * lineText(), which looks at the ink of doubtful marks, and then through InterfaceText::tidy().
 * All these steps work in the pixels of the one gray image; only the returned boxes are fractions
 * of it. Engines are shared between callers, so everything done to one happens under its mutex,
 * and its page segmentation mode is put back after each patch.
 */
#include "tesseract/TesseractRecognizer.h"

#include "capture/OCROptions.h"
#include "tesseract/ControlEraser.h"
#include "tesseract/GrayLevels.h"
#include "tesseract/InterfaceText.h"
#include "tesseract/TesseractEngines.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QtGlobal>

#include <tesseract/resultiterator.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#ifndef VELQUIN_TESSDATA_DIR
// The last resort for the data folder, after the constructor's argument and TESSDATA_PREFIX; a
// build may define its own.
#define VELQUIN_TESSDATA_DIR "/usr/share/tesseract-ocr/5/tessdata"
#endif

namespace velquin {

namespace {

// Tesseract keeps its own names for the two written forms of Chinese.
struct ScriptVariant {
    const char* traineddata;
    const char* identifier;
};
// Searched in both directions, and before the general rules: "chi_sim" is not a three-letter code,
// so languageIdentifier() would otherwise turn it away.
constexpr ScriptVariant scriptVariants[] = {{"chi_sim", "zh-Hans"}, {"chi_tra", "zh-Hant"}};

// The engine refuses images larger than this on either side.
constexpr int maximumSide = 32000;
// Beyond this many pixels the image is reduced before recognition, which keeps memory bounded.
constexpr qint64 maximumPixels = 40'000'000;
// Below this size on either side there is no text to read.
constexpr int minimumSide = 3;

// Gives a null image when the result would be too small to read. The scale actually used can be
// lower than the tuning's, so callers must work it out from the widths.
QImage prepared(const QImage& image, const TesseractRecognizer::Tuning& tuning) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (tuning.invertDark) {
        // The background is what most pixels show; text is a small part of any crop.
        const std::array<qint64, 256> counts = GrayLevels::histogram(gray);
        // The median is the first value at which the running count passes half the pixels. With
        // 600 of 1000 pixels at value 30, the count passes 500 there, and 30 is below 128, so the
        // image is inverted to dark on light.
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
    // The square root is taken because the scale applies to both sides: 8000 × 5000 at scale 2
    // would be 160 million pixels, and the root of 40/160 halves the scale to 1.
    if (area > double(maximumPixels))
        scale *= std::sqrt(double(maximumPixels) / area);
    // One factor for both sides keeps the proportions: 40000 × 100 at scale 1 becomes 32000 × 80.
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

/// What a mark read as a hyphen, a colon or a full stop is, by the shape of its ink between
/// `top` and `baseline`: a lone small dot well above the baseline is a middle dot, which the
/// engine has no model for.
QString punctuationByShape(const QImage& gray, const QRect& symbol, int top, int baseline,
                           const QString& read) {
    // The symbol's columns over the line's height, not just the symbol's own box, cut to the image
    // so that the scan lines below are never read outside it.
    const QRect area =
        QRect(symbol.left(), top, symbol.width(), baseline - top + 1).intersected(gray.rect());
    // The unit for every proportion below. Under 6 pixels, a dot and a dash are too few pixels to
    // tell apart.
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
    // Halfway between the extremes: 40 and 240 give 140, and darker pixels count as ink.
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
    // With 20 pixels from top to baseline, a middle dot is at most 6 high, about as wide as high,
    // and centred 4 to 13 above the baseline. A hyphen of 8 × 2 fails by its aspect of 4, a colon
    // by its height, a full stop by lying too low.
    const double aspect = double(ink.width()) / ink.height();
    const int middle = ink.center().y();
    if (ink.height() <= 0.3 * letters && aspect >= 0.6 && aspect <= 1.7 &&
        middle <= baseline - 0.2 * letters && middle >= baseline - 0.65 * letters)
        return QStringLiteral("·");
    // Three dots side by side on the baseline, read as one: an ellipsis.
    int dots = 0;
    bool inDot = false;
    // Counts runs of inked columns: a dot begins where ink follows a blank column, so dots that
    // touch count as one.
    for (int x = ink.left(); x <= ink.right(); ++x) {
        bool inked = false;
        for (int y = ink.top(); y <= ink.bottom() && !inked; ++y)
            inked = gray.constScanLine(y)[x] < threshold;
        dots += inked && !inDot;
        inDot = inked;
    }
    // Only a full stop can become an ellipsis, and its ink must be low, flat and wide: dots 3
    // pixels high need a total width of at least 12.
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
    // A copy, so that walking the symbols does not move the caller's iterator off its line.
    tesseract::ResultIterator it(line);
    // `rebuilt` gathers the symbols as read, `changed` the corrected ones. The correction is used
    // only if `rebuilt` equals the engine's line exactly; otherwise the symbols cannot be matched
    // to the text.
    QString rebuilt, changed;
    bool any = false;
    int previousRight = -1;
    do {
        // The walk yields symbols only, so the spaces between words are put back here, in both
        // strings alike.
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
        // The baseline may slope, so its height is taken at the symbol's middle: from (0, 100) to
        // (200, 104), a symbol at x = 100 has 102. Equal ends would divide by zero.
        const int baseline =
            x2 == x1 ? y1 : y1 + int(std::lround(double(y2 - y1) * (x - x1) / (x2 - x1)));
        const bool last = it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_SYMBOL);
        if (symbol == QLatin1String("-") || symbol == QLatin1String(":") ||
            symbol == QLatin1String(".")) {
            // The engine's right and bottom edges lie one past the box, while QRect's corners
            // belong to it, hence the - 1.
            shaped = punctuationByShape(gray, QRect(QPoint(l, t), QPoint(r - 1, b - 1)), top,
                                        baseline, symbol);
        } else if (last && it.IsAtBeginningOf(tesseract::RIL_WORD) && previousRight >= 0 &&
                   l - previousRight > 2 * (baseline - top) &&
                   QStringView(u";,>\u203A\u00BB").contains(symbol)) {
            // Far to the right of the rest, a mark read as punctuation: a submenu's arrow.
            shaped.clear();
            // The mark begins a word, so `changed` ends with the space just added for it, which
            // goes too.
            changed.chop(1);
        }
        any = any || shaped != symbol;
        previousRight = r;
        rebuilt += symbol;
        changed += shaped;
        // Another step would run on into the next line.
        if (last)
            break;
    } while (it.Next(tesseract::RIL_SYMBOL));
    // Only where the symbols make up the line as the engine gave it.
    return any && rebuilt == read ? changed : read;
}

} // namespace

TesseractRecognizer::TesseractRecognizer(QString dataPath)
    : TesseractRecognizer(std::move(dataPath), Tuning()) {}

TesseractRecognizer::TesseractRecognizer(QString dataPath, Tuning tuning)
    : m_dataPath(std::move(dataPath)), m_tuning(tuning) {
    if (m_dataPath.isEmpty()) {
        const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
        m_dataPath = prefix.isEmpty() ? QStringLiteral(VELQUIN_TESSDATA_DIR) : prefix;
    }
    // Made here and not in the initializer list, because the folder is settled only now.
    m_engines = std::make_unique<TesseractEngines>(m_dataPath, m_tuning.pageSegmentation);
}

TesseractRecognizer::~TesseractRecognizer() = default;

QString TesseractRecognizer::dataPath() const {
    return m_dataPath;
}

int TesseractRecognizer::engineLoads() const {
    return m_engines->loads();
}

QString TesseractRecognizer::traineddataName(const QString& identifier) {
    for (const auto& variant : scriptVariants)
        if (identifier.compare(QLatin1String(variant.identifier), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(variant.traineddata);
    // "fr-FR" and "fr_FR" both become "fr", which leads to "fra" below.
    const QString code = identifier.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (code.isEmpty())
        return {};
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    // One language but two models, so the script decides: "zh_TW" gives "chi_tra", plain "zh"
    // gives "chi_sim".
    if (language == QLocale::Chinese) {
        const QLocale locale(identifier);
        return QString::fromLatin1(
            locale.script() == QLocale::TraditionalChineseScript ? "chi_tra" : "chi_sim");
    }
    // Models are named by the terminological codes, such as "deu" rather than "ger"; the
    // bibliographic code serves only where there is no other.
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
    // QLocale falls back to another locale for a language it has no data for, whose name would be
    // wrong here.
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
    // Callers get a filled list or nothing, never an empty list.
    if (identifiers.isEmpty())
        return std::nullopt;
    return identifiers;
}

bool TesseractRecognizer::installed(const QString& traineddata) const {
    // An identifier without a known language has an empty name, which would otherwise look for a
    // file called ".traineddata".
    return !traineddata.isEmpty() &&
           QFileInfo(QDir(m_dataPath).filePath(traineddata + QStringLiteral(".traineddata")))
               .isReadable();
}

// Keeps the caller's order and drops what is missing or repeated: "fr-FR", "fr-CA", "en-US" give
// "fra+eng" if both are installed. The string also identifies the loaded engine, so another order
// loads another one.
QString TesseractRecognizer::engineLanguages(const QStringList& identifiers) const {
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
    // The defaults step in only when none of the wanted languages is installed. The result may
    // still be empty, which callers take as nothing to read with.
    if (names.isEmpty())
        names = pick(OCROptions::defaultLanguages);
    return names.join(QLatin1Char('+'));
}

QStringList TesseractRecognizer::unavailableLanguages(const QStringList& identifiers) const {
    QStringList unavailable;
    for (const QString& identifier : identifiers) {
        if (!installed(traineddataName(identifier)))
            unavailable << identifier;
    }
    return unavailable;
}

// Loads the engine ahead of the first read. That helps only if recognize() later gets the same
// languages and the same correction setting, since engines are kept by both.
void TesseractRecognizer::prepare(const QStringList& languages, bool languageCorrection) {
    const QString names = engineLanguages(languages);
    if (!names.isEmpty())
        m_engines->engine(names, languageCorrection);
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
    // Measured, not taken from the tuning, as prepared() may have reduced the image. The height
    // limits below are in pixels of the original: at 2, 8 and 90 become 16 and 180.
    const double enlargement = double(gray.width()) / image.width();
    if (m_tuning.eraseControls)
        ControlEraser::eraseControls(gray, int(8 * enlargement), int(90 * enlargement));

    // This share keeps the engine alive if the cache drops it during the read. It is declared
    // before the locker, so the mutex is released before the engine can go.
    const std::shared_ptr<TesseractEngines::Engine> engine =
        m_engines->engine(names, languageCorrection);
    // Waits out a load or another read; `ready` has its final value only once the lock is held.
    QMutexLocker locker(&engine->mutex);
    if (!engine->ready)
        return {};
    tesseract::TessBaseAPI& api = engine->api;
    // The row length is passed on its own because QImage pads rows to four bytes: 101 pixels take
    // 104.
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
                // `continue` in this loop still goes through Next(), so a skipped line does not
                // stall it.
                if (!utf8)
                    continue;
                QString text = QString::fromUtf8(utf8.get());
                while (text.endsWith(QLatin1Char('\n')))
                    text.chop(1);
                // Before tidy(), and without the closing newlines: lineText() compares with the
                // engine's own text, which tidying would alter.
                text = lineText(*it, gray, text);
                text = InterfaceText::tidy(text);
                if (text.trimmed().isEmpty())
                    continue;
                int left = 0, top = 0, right = 0, bottom = 0;
                if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                    continue;
                // Fractions measured from the bottom left: in an image 200 high, a line from 20 to
                // 40 gets y = 0.8 and height 0.1.
                lines.append({text, QRectF(left / width, 1.0 - bottom / height,
                                           (right - left) / width, (bottom - top) / height)});
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
    }
    if (m_tuning.patches) {
        const QRectF whole(0, 0, gray.width(), gray.height());
        for (const QRect& patch :
             ControlEraser::darkPatches(gray, int(12 * enlargement), int(60 * enlargement))) {
            // Read already: a line runs across most of its width.
            const QRectF area(patch.x() / whole.width(),
                              1.0 - (patch.y() + patch.height()) / whole.height(),
                              patch.width() / whole.width(), patch.height() / whole.height());
            bool read = false;
            for (const RecognizedLine& line : lines) {
                const QRectF common = line.box.intersected(area);
                // For a patch 0.2 wide, a line must share more than 0.1 of its width; any shared
                // height will do.
                if (common.height() > 0 && common.width() > 0.5 * area.width())
                    read = true;
            }
            if (read)
                continue;
            // Inside the edges, whose rounded corners would read as bars.
            const int inset = patch.height() / 6;
            // A patch of 90 × 30 loses 5 on each side and leaves 80 × 20. The crop is a copy, so
            // inverting it leaves the gray image as it was for the next patches.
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
                // Without a letter or digit, the patch held an icon or a pattern rather than a
                // label. The box stored is the whole patch, not just its text.
                if (std::any_of(text.cbegin(), text.cend(),
                                [](QChar c) { return c.isLetterOrNumber(); }))
                    lines.append({text, area});
            }
            // Reached for rejected readings as well; otherwise the next capture with this engine
            // would be read as a single line.
            api.SetPageSegMode(tesseract::PageSegMode(m_tuning.pageSegmentation));
        }
    }
    // Frees the image and the results while the lock is still held; the loaded models stay for the
    // next read.
    api.Clear();
    return lines;
}

} // namespace velquin
