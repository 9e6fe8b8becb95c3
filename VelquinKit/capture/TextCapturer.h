#pragma once

#include "capture/OCROptions.h"
#include "platform/RegionSelection.h"
#include "platform/ScreenSource.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velquin {

class Permissions;
class SerialQueue;
class RegionPicking;
class ScreenSource;
class SelectedTextReader;
class TextRecognizer;

/// Finds the text the user wants from the screen: the selection of the focused element, or else
/// the text recognized in a rectangle the user drags over the screen.
class TextCapturer {
public:
    enum class Source { accessibility, ocr };

    struct Result {
        /// `screenUnreadable`: the picker could not show the screen, for the `failure` given.
        enum class Kind { text, cancelled, noText, screenPermissionDenied, screenUnreadable };
        Kind kind = Kind::cancelled;
        /// The captured text, never empty, for `text` only.
        QString text;
        Source source = Source::ocr;
        /// Why the screen gave no picture, for `screenUnreadable` only.
        ScreenFailure failure = ScreenFailure::unreadable;

        static Result captured(QString text, Source source) {
            return {Kind::text, std::move(text), source};
        }
        static Result of(Kind kind) { return {kind, {}, Source::ocr}; }
        static Result unreadable(ScreenFailure failure) {
            return {Kind::screenUnreadable, {}, Source::ocr, failure};
        }
        friend bool operator==(const Result&, const Result&) = default;
    };
    using Completion = std::function<void(const Result&)>;

    /// What a capture works with besides its providers. The screen and the recognizer are shared
    /// with the work that runs off the main thread, which may outlive the capturer.
    struct Ports {
        Permissions& permissions;
        RegionPicking& picker;
        std::shared_ptr<ScreenSource> screen;
        std::shared_ptr<TextRecognizer> recognizer;
    };

    /// The wait between the picker leaving the screen and the grab.
    static constexpr int grabWaitMilliseconds = 80;

    TextCapturer(std::function<OCROptions()> options,
                 std::function<std::optional<QString>()> pickerHint,
                 SelectedTextReader& selectedTextReader, Ports ports);

    /// Starts a capture; the completion runs once, on the main thread. Returns once the picker
    /// is open, or after delivering an outcome that needs no picker.
    void capture(Completion completion) const;

    /// The text of an image in reading order, possibly empty; blocks.
    static QString recognize(TextRecognizer& recognizer, const QImage& image,
                             const QStringList& languages, bool languageCorrection);
    /// The language identifiers the recognizer accepts, or the defaults when it cannot tell.
    static QStringList supportedLanguages(TextRecognizer& recognizer);
    /// A selection with surrounding white space removed; none when nothing is left.
    static std::optional<QString> trimmedSelection(const QString& text);

private:
    std::function<OCROptions()> options_;
    std::function<std::optional<QString>()> pickerHint_;
    SelectedTextReader& selectedTextReader_;
    Ports ports_;
    /// Loading the languages, reading the screen and recognizing, one after another on one thread:
    /// Tesseract's OpenMP threads come in a team for each thread that recognizes, and a pool's
    /// changing threads left ever more teams behind, which slowed every capture down.
    std::shared_ptr<SerialQueue> recognition_;
};

} // namespace velquin
