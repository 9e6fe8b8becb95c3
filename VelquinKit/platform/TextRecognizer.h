#pragma once

#include "platform/RecognizedLine.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <optional>

namespace velquin {

/// Finds the text in an image. Implementations are safe to call from any thread and may block.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    /// The pieces of text found in the image, in the order the engine delivers them; none when
    /// the engine fails. `languages` are identifiers such as "fr-FR", most preferred first.
    virtual QList<RecognizedLine> recognize(const QImage& image, const QStringList& languages,
                                            bool languageCorrection) = 0;
    /// Gets ready to recognize with these settings (loads what it needs), so that the next
    /// `recognize` with them starts at once. Blocks.
    virtual void prepare(const QStringList& languages, bool languageCorrection) = 0;
    /// The language identifiers the engine accepts, or none when it cannot tell.
    virtual std::optional<QStringList> supportedLanguages() = 0;
};

} // namespace velquin
