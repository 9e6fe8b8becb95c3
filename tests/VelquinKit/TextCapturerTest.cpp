/*
 * Checks how a capture chooses between the selected text and recognizing a picked screen region,
 * and which result each path ends in. Every collaborator is a fake held by the fixture: a test
 * sets the fakes, starts a capture, plays the user through the picker, then compares the recorded
 * results and the fakes' counters. Selection, denial, dismissal and picker failure report within
 * the call that causes them, so those tests compare at once. A picked region reports later, from
 * the event loop, and has to be waited for.
 */
#include "capture/TextCapturer.h"
#include "CaptureFakes.h"
#include "Fakes.h"
#include "WaitFor.h"
#include "permissions/Permissions.h"

#include <QTest>

using namespace velquin;
using Kind = TextCapturer::Result::Kind;
using Source = TextCapturer::Source;
// QTest keeps data columns in QVariants, so a Result can only be a column, as in the picker
// failure test, once it is a declared metatype.
Q_DECLARE_METATYPE(TextCapturer::Result)

class TextCapturerTest : public QObject {
    Q_OBJECT

    // The capture's surroundings, all in memory.
    fakes::FakeSelectedTextReader reader;
    fakes::FakeSessionAccess session;
    fakes::FakeUrlOpener opener;
    std::unique_ptr<Permissions> permissions;
    fakes::FakeRegionPicking picker;
    std::shared_ptr<fakes::FakeScreenSource> screen;
    std::shared_ptr<fakes::FakeRecognizer> recognizer;
    // Raised by the closures capturer() hands over, so a test can tell whether, and how often, a
    // capture read its settings.
    int optionCalls = 0;
    int hintCalls = 0;
    QList<TextCapturer::Result> results;

    // Takes the fixture's fakes as they are at the call, so a test sets them, or resets a pointer,
    // first. Several tests call capture on the returned temporary, which is gone before the picker
    // is answered: a pending capture must be able to finish without it.
    TextCapturer capturer() {
        return TextCapturer(
            [this] {
                ++optionCalls;
                return OCROptions({"de-DE"}, false);
            },
            [this] {
                ++hintCalls;
                return std::optional<QString>("Drag over the text");
            },
            reader, TextCapturer::Ports{*permissions, picker, screen, recognizer});
    }

    TextCapturer::Completion record() {
        return [this](const TextCapturer::Result& result) { results.append(result); };
    }

    /// Waits for the one result of a picked region.
    bool oneResult() {
        // Waits for the first result, then insists that it is the only one, so a completion that
        // has already run twice fails here too.
        return QTest::qWaitFor([this] { return !results.isEmpty(); }, 10000) && results.size() == 1;
    }

private slots:
    // QTest runs this before each test function and each data row, so no counter, picker state or
    // result carries over.
    void init() {
        reader = {};
        session = {};
        permissions = std::make_unique<Permissions>(session, opener, QUrl(), QUrl());
        picker = {};
        screen = std::make_shared<fakes::FakeScreenSource>();
        recognizer = std::make_shared<fakes::FakeRecognizer>();
        optionCalls = hintCalls = 0;
        results.clear();
    }

    void selectedTextComesBackAtOnceWithoutThePicker() {
        reader.selection = QStringLiteral("selected words");
        // With the screen denied, a capture that went on to the picker path would report the
        // denial instead of the text.
        session.screen = false;
        capturer().capture(record());
        QCOMPARE(results.size(), 1); // synchronously
        QCOMPARE(results.first(),
                 TextCapturer::Result::captured("selected words", Source::accessibility));
        QCOMPARE(picker.opened, 0);
        QCOMPARE(session.screenChecks, 0);
        QCOMPARE(optionCalls, 0);
    }

    void trimmedSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("spaces and line breaks")
            << QString(" \n\t word \r\n") << std::optional<QString>("word");
        // Only the ends are trimmed: "a  b\nc " loses its last space and keeps the double space
        // and the line break.
        QTest::newRow("inner space kept")
            << QString("a  b\nc ") << std::optional<QString>("a  b\nc");
        QTest::newRow("no-break and ideographic spaces")
            << QString("\u00a0\u3000x\u2029") << std::optional<QString>("x");
        // Nothing left after trimming gives no value rather than an empty string, so a blank
        // selection can be told from a real one.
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
        QVERIFY(picker.open);
        QVERIFY(results.isEmpty()); // capture returns with the picker open
        QCOMPARE(reader.reads, 1);
        QCOMPARE(optionCalls, 1);
        QCOMPARE(hintCalls, 1);
        QCOMPARE(picker.hint, std::optional<QString>("Drag over the text"));
        // The languages load while the user drags.
        const auto prepared = [&] {
            // Recognizer work can run on another thread, so the list is copied out while the lock
            // is held.
            QMutexLocker locker(&recognizer->mutex);
            return recognizer->prepared;
        };
        WAIT_COMPARE(prepared(), QStringList{"de-DE"}, 10000);
    }

    void withoutScreenPermissionEveryCaptureAsksAgain() {
        session.screen = false;
        // One capturer serves both captures, so a denial it remembered from the first would show
        // in the second.
        const TextCapturer c = capturer();
        c.capture(record());
        c.capture(record());
        QCOMPARE(results, (QList{TextCapturer::Result::of(Kind::screenPermissionDenied),
                                 TextCapturer::Result::of(Kind::screenPermissionDenied)}));
        // Each capture looks, then asks (which, here, looks again).
        QCOMPARE(session.screenChecks, 4);
        QCOMPARE(picker.opened, 0);
    }

    void dismissingThePickerCancels() {
        capturer().capture(record());
        picker.dismiss();
        QCOMPARE(results, QList{TextCapturer::Result::of(Kind::cancelled)});
        // Still the one reading made when the capture began; dismissing reads no options.
        QCOMPARE(optionCalls, 1);
    }

    void aSecondCaptureCancelsTheFirstPicker() {
        const TextCapturer c = capturer();
        c.capture(record());
        c.capture(record());
        // Only the first capture has ended; the second has no result yet because its picker is
        // still open.
        QCOMPARE(results, QList{TextCapturer::Result::of(Kind::cancelled)});
        QVERIFY(picker.open);
    }

    void recognizedLinesComeBackInReadingOrderOffTheMainThread() {
        // Given in the wrong order on purpose. The second number of a box counts upwards: the line
        // at 0.6 stands above the one at 0.1 and so comes first in the joined text.
        recognizer->lines = {{"second line", {0.1, 0.1, 0.5, 0.2}},
                             {"first line", {0.1, 0.6, 0.5, 0.2}}};
        capturer().capture(record());
        picker.pick();
        QVERIFY(results.isEmpty()); // after the wait, never inside the picker's handler
        QVERIFY(oneResult());
        QCOMPARE(results.first(),
                 TextCapturer::Result::captured("first line\nsecond line", Source::ocr));
        QCOMPARE(recognizer->askedLanguages, QStringList{"de-DE"});
        QCOMPARE(recognizer->askedCorrection, false);
        QVERIFY(recognizer->thread != QThread::currentThreadId());
    }

    void recognizedTextIsNotTrimmed() {
        // Unlike a selection, which goes through trimmedSelection, recognized text keeps its outer
        // spaces.
        recognizer->lines = {{"  padded  ", {0.1, 0.1, 0.5, 0.2}}};
        capturer().capture(record());
        picker.pick();
        QVERIFY(oneResult());
        QCOMPARE(results.first().text, QString("  padded  "));
    }

    void nothingReadableOrAFailedGrabIsNoText_data() {
        QTest::addColumn<bool>("screenReadable");
        QTest::addColumn<bool>("withScreen");
        QTest::addColumn<bool>("withRecognizer");
        QTest::newRow("no lines") << true << true << true;
        QTest::newRow("grab failed") << false << true << true;
        QTest::newRow("no screen source") << true << false << true;
        QTest::newRow("no recognizer") << true << true << false;
    }
    void nothingReadableOrAFailedGrabIsNoText() {
        QFETCH(bool, screenReadable);
        QFETCH(bool, withScreen);
        QFETCH(bool, withRecognizer);
        screen->readable = screenReadable;
        // When the grab fails the recognizer does have a line to give, so noText can only come
        // from the failed grab and not from an empty recognition.
        recognizer->lines =
            screenReadable ? QList<RecognizedLine>{} : QList<RecognizedLine>{{"x", {0, 0, 1, 1}}};
        // The lines are set above because the recognizer may be null from here on, and both resets
        // must come before capturer() copies the pointers.
        if (!withScreen)
            screen.reset();
        if (!withRecognizer)
            recognizer.reset();
        capturer().capture(record());
        picker.pick();
        QVERIFY(oneResult());
        QCOMPARE(results.first(), TextCapturer::Result::of(Kind::noText));
    }

    void thePixelsThePickerShowedAreReadWithoutTheScreen() {
        recognizer->lines = {{"as shown", {0.1, 0.1, 0.5, 0.2}}};
        capturer().capture(record());
        // An unusual size, so that finding 50 by 20 at the recognizer shows it was given this very
        // image, unscaled.
        QImage shown(50, 20, QImage::Format_RGB32);
        shown.fill(Qt::white);
        picker.pick(shown);
        QVERIFY(oneResult());
        QCOMPARE(results.first(), TextCapturer::Result::captured("as shown", Source::ocr));
        QCOMPARE(screen->captures.load(), 0);
        QMutexLocker locker(&recognizer->mutex);
        QCOMPARE(recognizer->askedSize, QSize(50, 20));
    }

    void aScreenThePickerCouldNotShowSaysWhy_data() {
        QTest::addColumn<ScreenFailure>("failure");
        QTest::addColumn<TextCapturer::Result>("expected");
        QTest::addColumn<int>("consentAsked");
        QTest::newRow("refused in the desktop's dialog")
            << ScreenFailure::refused << TextCapturer::Result::of(Kind::screenPermissionDenied)
            << 1;
        // These three keep their cause in the result and ask for no consent; a refusal alone
        // becomes a permission denial and counts one request.
        for (const auto& [name, failure] : {std::pair{"cancelled", ScreenFailure::cancelled},
                                            std::pair{"unanswered", ScreenFailure::unanswered},
                                            std::pair{"unreadable", ScreenFailure::unreadable}})
            QTest::newRow(name) << failure << TextCapturer::Result::unreadable(failure) << 0;
    }
    void aScreenThePickerCouldNotShowSaysWhy() {
        QFETCH(ScreenFailure, failure);
        QFETCH(TextCapturer::Result, expected);
        QFETCH(int, consentAsked);
        capturer().capture(record());
        picker.fail(failure);
        QCOMPARE(results, QList{expected});
        // After a refusal the desktop asks again at the next capture.
        QCOMPARE(session.screenConsentAsked, consentAsked);
        QCOMPARE(screen->captures.load(), 0);
    }

    void supportedLanguagesFallBackToTheDefaults() {
        // A fake left as built yields the default pair; once its languages are set, those come
        // back in their own order.
        fakes::FakeRecognizer fake;
        QCOMPARE(TextCapturer::supportedLanguages(fake), (QStringList{"fr-FR", "en-US"}));
        fake.languages = QStringList{"de-DE", "en-US"};
        QCOMPARE(TextCapturer::supportedLanguages(fake), (QStringList{"de-DE", "en-US"}));
    }
};

// No GUI application is needed, as picker and screen are fakes and QImage works without one; the
// waits still need the core application's event loop.
QTEST_GUILESS_MAIN(TextCapturerTest)
#include "TextCapturerTest.moc"
