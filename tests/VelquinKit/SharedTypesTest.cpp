/*
 * Checks the stored strings, timing values and equality rules that the typing and OCR option types
 * promise to their callers. The two typing slots walk allCases beside hand-written lists in the
 * same order, so reordering the cases fails the tests just as a changed string or number does. The
 * OCR slots build options directly and compare them, since an empty language list is already
 * replaced when the object is built.
 */
#include "capture/OCROptions.h"
#include "typing/TypingDelay.h"
#include "typing/TypingSpeed.h"

#include <QtTest>

using namespace velquin;

class SharedTypesTest : public QObject {
    Q_OBJECT
private slots:
    void typingSpeedCases() {
        // A mismatch leaves the slot here, before the loop can index the three-entry lists out of
        // range.
        QCOMPARE(typingSpeed::allCases.size(), 3u);
        const QStringList raws{"fast", "normal", "slow"};
        const double intervals[] = {0.005, 0.02, 0.06};
        for (std::size_t i = 0; i < typingSpeed::allCases.size(); ++i) {
            const TypingSpeed speed = typingSpeed::allCases[i];
            QCOMPARE(typingSpeed::rawValue(speed), raws[int(i)]);
            QCOMPARE(typingSpeed::fromRawValue(raws[int(i)]), speed);
            QCOMPARE(typingSpeed::characterInterval(speed), intervals[i]);
        }
        // Matching respects case, and an unknown string gives no value rather than a default.
        QCOMPARE(typingSpeed::fromRawValue("Fast"), std::nullopt);
        QCOMPARE(typingSpeed::fromRawValue(""), std::nullopt);
    }

    void typingDelayCases() {
        const QStringList raws{"immediate", "oneSecond", "threeSeconds"};
        const double seconds[] = {0.3, 1.0, 3.0};
        for (std::size_t i = 0; i < typingDelay::allCases.size(); ++i) {
            const TypingDelay delay = typingDelay::allCases[i];
            QCOMPARE(typingDelay::rawValue(delay), raws[int(i)]);
            QCOMPARE(typingDelay::fromRawValue(raws[int(i)]), delay);
            QCOMPARE(typingDelay::delaySeconds(delay), seconds[i]);
        }
        QCOMPARE(typingDelay::fromRawValue("1s"), std::nullopt);
    }

    void ocrOptionsReplaceOnlyAnEmptyList() {
        QCOMPARE(OCROptions::defaultLanguages, QStringList({"fr-FR", "en-US"}));
        QCOMPARE(OCROptions({}, false).languages, OCROptions::defaultLanguages);
        // Kept as given: no de-duplication, no validation.
        const QStringList given{"de-DE", "de-DE", "xx"};
        QCOMPARE(OCROptions(given, true).languages, given);
    }

    void ocrOptionsEquality() {
        QVERIFY(OCROptions({"en-US"}, true) == OCROptions({"en-US"}, true));
        QVERIFY(!(OCROptions({"en-US"}, true) == OCROptions({"en-US"}, false)));
        // Language order counts: the same two codes swapped are unequal.
        QVERIFY(!(OCROptions({"en-US", "fr-FR"}, true) == OCROptions({"fr-FR", "en-US"}, true)));
        QVERIFY(OCROptions({}, true) == OCROptions({"fr-FR", "en-US"}, true));
    }
};

QTEST_GUILESS_MAIN(SharedTypesTest)
#include "SharedTypesTest.moc"
