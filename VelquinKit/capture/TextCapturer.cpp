#include "capture/TextCapturer.h"

#include "capture/OCRLayout.h"
#include "capture/ScreenGrabber.h"
#include "permissions/Permissions.h"
#include "platform/RegionPicking.h"
#include "platform/SelectedTextReader.h"
#include "platform/TextRecognizer.h"
#include "typing/SerialQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace velquin {

namespace {

// Runs on the main thread later; the application object lives there.
void onMainThread(std::function<void()> work) {
    // Queued even when the caller is already on the main thread, so the work runs only once the
    // event loop is reached again.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace

TextCapturer::TextCapturer(std::function<OCROptions()> options,
                           std::function<std::optional<QString>()> pickerHint,
                           SelectedTextReader& selectedTextReader, Ports ports)
    : options_(std::move(options)), pickerHint_(std::move(pickerHint)),
      selectedTextReader_(selectedTextReader), ports_(std::move(ports)),
      recognition_(std::make_shared<SerialQueue>("VelquinKit.recognition")) {}

void TextCapturer::capture(Completion completion) const {
    if (const std::optional<QString> selected = selectedTextReader_.selectedText()) {
        completion(Result::captured(*selected, Source::accessibility));
        return;
    }
    if (!ports_.permissions.screenAccessGranted()) {
        ports_.permissions.requestScreenAccess();
        completion(Result::of(Result::Kind::screenPermissionDenied));
        return;
    }
    const OCROptions options = options_();
    const std::optional<QString> hint = pickerHint_();

    std::shared_ptr<ScreenSource> screen = ports_.screen;
    std::shared_ptr<TextRecognizer> recognizer = ports_.recognizer;
    // Loading the languages takes a moment: it happens while the user drags.
    if (recognizer) {
        recognition_->submit([recognizer, options] {
            recognizer->prepare(options.languages, options.languageCorrection);
        });
    }
    // Held by what waits for the picker, never by the work on the queue: the queue goes on the
    // main thread, after the work.
    std::shared_ptr<SerialQueue> recognition = recognition_;
    Permissions* permissions = &ports_.permissions;
    ports_.picker.pickRegion(hint, [completion, options, screen, recognizer, permissions,
                                    recognition](const RegionPicking::Outcome& picked) {
        if (picked.failure == ScreenFailure::refused) {
            // Refused in the desktop's dialog just now: as without the permission, the desktop
            // may ask again at the next capture.
            permissions->requestScreenAccess();
            completion(Result::of(Result::Kind::screenPermissionDenied));
            return;
        }
        if (picked.failure) {
            completion(Result::unreadable(*picked.failure));
            return;
        }
        if (!picked.selection) {
            completion(Result::of(Result::Kind::cancelled));
            return;
        }
        const RegionSelection selection = *picked.selection;
        const QImage shown = picked.pixels;
        const auto read = [=] {
            recognition->submit([=] {
                QString text;
                // Without a screen or a recognizer there is nothing to read: no text.
                if (recognizer && !shown.isNull()) {
                    text = recognize(*recognizer, shown, options.languages,
                                     options.languageCorrection);
                } else if (screen && recognizer) {
                    const auto grabbed = ScreenGrabber::grab(selection, *screen);
                    if (const QImage* image = std::get_if<QImage>(&grabbed))
                        text = recognize(*recognizer, *image, options.languages,
                                         options.languageCorrection);
                }
                onMainThread([completion, text] {
                    completion(text.isEmpty() ? Result::of(Result::Kind::noText)
                                              : Result::captured(text, Source::ocr));
                });
            });
        };
        // The pixels the picker showed are read as they are. Otherwise the panels are gone
        // already, and the wait lets the screen redraw what they covered.
        if (!shown.isNull())
            read();
        else
            QTimer::singleShot(grabWaitMilliseconds, QCoreApplication::instance(), read);
    });
}

QString TextCapturer::recognize(TextRecognizer& recognizer, const QImage& image,
                                const QStringList& languages, bool languageCorrection) {
    return OCRLayout::reassemble(recognizer.recognize(image, languages, languageCorrection));
}

QStringList TextCapturer::supportedLanguages(TextRecognizer& recognizer) {
    return recognizer.supportedLanguages().value_or(OCROptions::defaultLanguages);
}

std::optional<QString> TextCapturer::trimmedSelection(const QString& text) {
    // Only the ends are trimmed: "  a b " gives "a b", and three spaces give none.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace velquin
