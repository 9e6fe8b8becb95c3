#include "capture/TextCapturer.h"
#include "platform/TextRecognizer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>

using namespace velquin;
using Kind = TextCapturer::Result::Kind;
using Source = TextCapturer::Source;

namespace {

class FakeRecognizer : public TextRecognizer {
public:
    QList<RecognizedLine> lines;
    std::optional<QStringList> languages;
    QStringList askedLanguages;
    bool askedCorrection = true;
    Qt::HANDLE thread = nullptr;

    QList<RecognizedLine> recognize(const QImage&, const QStringList& languages,
                                    bool languageCorrection) override {
        askedLanguages = languages;
        askedCorrection = languageCorrection;
        thread = QThread::currentThreadId();
        return lines;
    }
    void prepare(const QStringList& languages, bool) override {
        QMutexLocker locker(&mutex);
        prepared = languages;
    }
    std::optional<QStringList> supportedLanguages() override { return languages; }
    QMutex mutex;
    QStringList prepared;
};

} // namespace

class TextCapturerTest : public QObject {
    Q_OBJECT

    // The capture's surroundings, all in memory.
    std::optional<QString> selection;
    bool screenGranted = true;
    int screenRequests = 0;
    int optionCalls = 0;
    int hintCalls = 0;
    std::optional<QString> pickerHint;
    TextCapturer::PickerCompletion openPicker;
    bool grabWorks = true;
    std::shared_ptr<FakeRecognizer> recognizer;
    QList<TextCapturer::Result> results;

    TextCapturer capturer(bool withReader = true) {
        TextCapturer::Platform platform{
            [this] { return screenGranted; }, [this] { ++screenRequests; },
            [this](const std::optional<QString>& hint, TextCapturer::PickerCompletion done) {
                pickerHint = hint;
                // A newer picker ends the open one with no selection.
                if (openPicker)
                    std::exchange(openPicker, nullptr)(std::nullopt);
                openPicker = std::move(done);
            },
            [this](const RegionSelection&) -> std::optional<QImage> {
                if (!grabWorks)
                    return std::nullopt;
                QImage image(10, 10, QImage::Format_RGB32);
                image.fill(Qt::white);
                return image;
            },
            recognizer};
        std::function<std::optional<QString>()> reader;
        if (withReader)
            reader = [this] { return selection; };
        return TextCapturer(
            [this] {
                ++optionCalls;
                return OCROptions({"de-DE"}, false);
            },
            [this] {
                ++hintCalls;
                return std::optional<QString>("Drag over the text");
            },
            reader, platform);
    }

    TextCapturer::Completion record() {
        return [this](const TextCapturer::Result& result) { results.append(result); };
    }

    void pickSelection() {
        QVERIFY(openPicker);
        std::exchange(openPicker, nullptr)(RegionSelection{{10, 10, 50, 20}, {0, 0, 800, 600}, 1});
    }

private slots:
    void init() {
        selection.reset();
        screenGranted = true;
        screenRequests = optionCalls = hintCalls = 0;
        pickerHint.reset();
        openPicker = nullptr;
        grabWorks = true;
        recognizer = std::make_shared<FakeRecognizer>();
        results.clear();
    }

    void selectedTextComesBackAtOnceWithoutThePicker() {
        selection = QStringLiteral("selected words");
        screenGranted = false;
        capturer().capture(record());
        QCOMPARE(results.size(), 1); // synchronously
        QCOMPARE(results.first(),
                 TextCapturer::Result::captured("selected words", Source::accessibility));
        QVERIFY(!openPicker);
        QCOMPARE(screenRequests, 0);
        QCOMPARE(optionCalls, 0);
    }

    void trimmedSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("spaces and line breaks")
            << QString(" \n\t word \r\n") << std::optional<QString>("word");
        QTest::newRow("inner space kept")
            << QString("a  b\nc ") << std::optional<QString>("a  b\nc");
        QTest::newRow("no-break and ideographic spaces")
            << QString("\u00a0\u3000x\u2029") << std::optional<QString>("x");
        QTest::newRow("white space only") << QString(" \n\u00a0\t") << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
    }
    void trimmedSelection() {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(TextCapturer::trimmedSelection(text), expected);
    }

    void noSelectionOpensThePickerWithOptionsReadOnce() {
        capturer().capture(record());
        QVERIFY(openPicker);
        QVERIFY(results.isEmpty()); // capture returns with the picker open
        QCOMPARE(optionCalls, 1);
        QCOMPARE(hintCalls, 1);
        QCOMPARE(pickerHint, std::optional<QString>("Drag over the text"));
        // The languages load while the user drags.
        QTRY_VERIFY([&] {
            QMutexLocker locker(&recognizer->mutex);
            return recognizer->prepared == QStringList{"de-DE"};
        }());
    }

    void withoutTheReaderThePickerOpens() {
        selection = QStringLiteral("ignored");
        capturer(false).capture(record());
        QVERIFY(openPicker);
    }

    void withoutScreenPermissionEveryCaptureAsksAgain() {
        screenGranted = false;
        const TextCapturer c = capturer();
        c.capture(record());
        c.capture(record());
        QCOMPARE(results, (QList{TextCapturer::Result::of(Kind::screenPermissionDenied),
                                 TextCapturer::Result::of(Kind::screenPermissionDenied)}));
        QCOMPARE(screenRequests, 2);
        QVERIFY(!openPicker);
    }

    void dismissingThePickerCancels() {
        capturer().capture(record());
        std::exchange(openPicker, nullptr)(std::nullopt);
        QCOMPARE(results, QList{TextCapturer::Result::of(Kind::cancelled)});
        QCOMPARE(optionCalls, 1);
    }

    void aSecondCaptureCancelsTheFirstPicker() {
        const TextCapturer c = capturer();
        c.capture(record());
        c.capture(record());
        QCOMPARE(results, QList{TextCapturer::Result::of(Kind::cancelled)});
        QVERIFY(openPicker);
    }

    void recognizedLinesComeBackInReadingOrderOffTheMainThread() {
        recognizer->lines = {{"second line", {0.1, 0.1, 0.5, 0.2}},
                             {"first line", {0.1, 0.6, 0.5, 0.2}}};
        capturer().capture(record());
        pickSelection();
        QVERIFY(results.isEmpty()); // after the wait, never inside the picker's handler
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first(),
                 TextCapturer::Result::captured("first line\nsecond line", Source::ocr));
        QCOMPARE(recognizer->askedLanguages, QStringList{"de-DE"});
        QCOMPARE(recognizer->askedCorrection, false);
        QVERIFY(recognizer->thread != QThread::currentThreadId());
    }

    void recognizedTextIsNotTrimmed() {
        recognizer->lines = {{"  padded  ", {0.1, 0.1, 0.5, 0.2}}};
        capturer().capture(record());
        pickSelection();
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first().text, QString("  padded  "));
    }

    void nothingReadableOrAFailedGrabIsNoText_data() {
        QTest::addColumn<bool>("grabWorks");
        QTest::newRow("no lines") << true;
        QTest::newRow("grab failed") << false;
    }
    void nothingReadableOrAFailedGrabIsNoText() {
        QFETCH(bool, grabWorks);
        this->grabWorks = grabWorks;
        recognizer->lines = grabWorks ? QList<RecognizedLine>{} : QList<RecognizedLine>{{"x", {}}};
        capturer().capture(record());
        pickSelection();
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first(), TextCapturer::Result::of(Kind::noText));
    }

    void supportedLanguagesFallBackToTheDefaults() {
        FakeRecognizer fake;
        QCOMPARE(TextCapturer::supportedLanguages(fake), (QStringList{"fr-FR", "en-US"}));
        fake.languages = QStringList{"de-DE", "en-US"};
        QCOMPARE(TextCapturer::supportedLanguages(fake), (QStringList{"de-DE", "en-US"}));
    }
};

QTEST_GUILESS_MAIN(TextCapturerTest)
#include "TextCapturerTest.moc"
