#pragma once

#include <QStringList>

namespace velquin {

/// What a recognition run is asked to do: its languages, most preferred first, and whether the
/// recognizer may correct words with its dictionaries.
struct OCROptions {
    /// Used when no language is chosen: French, then English.
    static const QStringList defaultLanguages;

    QStringList languages;
    bool languageCorrection = true;

    OCROptions() : languages(defaultLanguages) {}
    /// An empty list is replaced by the defaults; anything else is kept exactly as given.
    OCROptions(const QStringList& languages, bool languageCorrection)
        : languages(languages.isEmpty() ? defaultLanguages : languages),
          languageCorrection(languageCorrection) {}

    friend bool operator==(const OCROptions&, const OCROptions&) = default;
};

} // namespace velquin
