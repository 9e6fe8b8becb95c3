#pragma once

#include <QMutex>
#include <QString>

#include <tesseract/baseapi.h>

#include <memory>

namespace velquin {

/// Tesseract engines, one per language set and correction setting: loaded on first use and kept
/// for the next reads while they are among the most recently used. Safe from any thread: a set
/// that is loading holds back only those who want that set.
class TesseractEngines {
public:
    /// One loaded engine. Its mutex is held while it loads and by whoever reads with it.
    struct Engine {
        QMutex mutex;
        tesseract::TessBaseAPI api;
        QString languages;
        bool languageCorrection = true;
        bool ready = false;
    };

    /// `dataPath` is the folder holding the traineddata files; engines read in Tesseract's page
    /// segmentation mode `pageSegmentation` once loaded.
    TesseractEngines(QString dataPath, int pageSegmentation);
    ~TesseractEngines();

    /// The engine for an engine language string ("fra+eng"), with or without the dictionaries;
    /// loaded on first use, not `ready` when that failed (it is then loaded again next time).
    std::shared_ptr<Engine> engine(const QString& languages, bool languageCorrection);
    /// How many times a language set was loaded so far.
    int loads() const;

private:
    struct Cache;

    QString m_dataPath;
    int m_pageSegmentation;
    std::unique_ptr<Cache> m_cache;
};

} // namespace velquin
