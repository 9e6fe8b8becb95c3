#pragma once

#include "platform/TextRecognizer.h"

#include <QString>
#include <memory>

namespace velquin {

class TesseractEngines;

/// Text recognition with Tesseract's LSTM engine. Screen text is small and often light on dark,
/// so images are made gray, inverted when their background is dark, and enlarged before the
/// engine sees them. One engine is kept per language set and reused; safe from any thread.
class TesseractRecognizer : public TextRecognizer {
public:
    /// How images are prepared for the engine; the defaults are what reads screen text best.
    struct Tuning {
        /// Enlargement of images whose text is small.
        double scale = 2.5;
        /// Inverts light-on-dark images so that the engine always reads dark text.
        bool invertDark = true;
        /// Reads again, inverted, each filled dark rectangle about a line high that no line covers
        /// (a coloured button with light text: read in one polarity with the rest it is lost).
        bool patches = true;
        /// The engine's lowest mean confidence (0 to 100) for what such a second reading gives.
        int patchConfidence = 60;
        /// Tesseract's page segmentation mode: one block of rows, which keeps table cells and
        /// columns in their rows and does not drop lone characters such as braces or digits.
        int pageSegmentation = 6;
        /// Erases the outlines of buttons, check boxes, radio buttons and switches, and turns
        /// filled buttons into plain labels, before reading: controls never read as characters
        /// and never hide the labels beside them.
        bool eraseControls = true;
    };

    /// `dataPath` is the folder holding the traineddata files; empty means $TESSDATA_PREFIX or
    /// the system's folder.
    explicit TesseractRecognizer(QString dataPath = {});
    TesseractRecognizer(QString dataPath, Tuning tuning);
    ~TesseractRecognizer() override;

    QList<RecognizedLine> recognize(const QImage& image, const QStringList& languages,
                                    bool languageCorrection) override;
    void prepare(const QStringList& languages, bool languageCorrection) override;
    std::optional<QStringList> supportedLanguages() override;

    /// The traineddata name for a language identifier ("fr-FR" gives "fra"), empty when the
    /// identifier names no language.
    static QString traineddataName(const QString& identifier);
    /// The language identifier for a traineddata name ("fra" gives "fr-FR"), empty when the
    /// file is not a language (orientation detection, equations, scripts).
    static QString languageIdentifier(const QString& traineddata);
    /// The engine's language string for the identifiers ("fra+eng"): those whose traineddata is
    /// installed, in their order, without repeats; when none is, the defaults that are.
    QString engineLanguages(const QStringList& identifiers) const;
    /// Those of the identifiers that name no language, or one whose traineddata is not installed.
    QStringList unavailableLanguages(const QStringList& identifiers) const;
    /// The folder the traineddata files are read from.
    QString dataPath() const;
    /// How many times a language set was loaded so far.
    int engineLoads() const;

private:
    /// Whether `traineddata` ("fra") is installed.
    bool installed(const QString& traineddata) const;

    QString m_dataPath;
    Tuning m_tuning;
    std::unique_ptr<TesseractEngines> m_engines;
};

} // namespace velquin
