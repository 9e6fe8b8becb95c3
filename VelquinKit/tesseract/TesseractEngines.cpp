#include "tesseract/TesseractEngines.h"

#include "tesseract/InterfaceText.h"

#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <list>
#include <string>
#include <vector>

namespace velquin {

namespace {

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

struct TesseractEngines::Cache {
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

TesseractEngines::TesseractEngines(QString dataPath, int pageSegmentation)
    : m_dataPath(std::move(dataPath)), m_pageSegmentation(pageSegmentation),
      m_cache(std::make_unique<Cache>()) {
    keepRecognitionOnOneThread();
}

TesseractEngines::~TesseractEngines() = default;

int TesseractEngines::loads() const {
    QMutexLocker locker(&m_cache->mutex);
    return m_cache->loads;
}

std::shared_ptr<TesseractEngines::Engine> TesseractEngines::engine(const QString& languages,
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
        made->api.SetPageSegMode(tesseract::PageSegMode(m_pageSegmentation));
    made->mutex.unlock();
    if (!made->ready) {
        // A failed load is not kept: the next capture tries again.
        QMutexLocker locker(&m_cache->mutex);
        m_cache->engines.remove(made);
    }
    return made;
}

} // namespace velquin
