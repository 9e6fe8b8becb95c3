/*
 * Checks the stored keys and numeric values of the typing speed and typing delay settings, and how
 * OCROptions treats its language list. The two settings tests walk their `all` tables by index, so
 * the order of a table is checked together with the key, the reverse lookup and the value of each
 * entry.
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
        QCOMPARE(typingSpeed::all.size(), 3u);
        const QStringList raws{"fast", "normal", "slow"};
        const double intervals[] = {0.005, 0.02, 0.06};
        // The arrays run parallel to `all`, whose size was compared first: index 1 must give
        // "normal" and 0.02.
        for (std::size_t i = 0; i < typingSpeed::all.size(); ++i) {
            const TypingSpeed speed = typingSpeed::all[i];
            QCOMPARE(typingSpeed::key(speed), raws[int(i)]);
            QCOMPARE(typingSpeed::fromKey(raws[int(i)]), speed);
            QCOMPARE(typingSpeed::characterInterval(speed), intervals[i]);
        }
        // The lookup is exact: another case or an empty key gives nullopt, not a default speed.
        QCOMPARE(typingSpeed::fromKey("Fast"), std::nullopt);
        QCOMPARE(typingSpeed::fromKey(""), std::nullopt);
    }

    void typingDelayCases() {
        const QStringList raws{"immediate", "oneSecond", "threeSeconds"};
        const double seconds[] = {0.3, 1.0, 3.0};
        for (std::size_t i = 0; i < typingDelay::all.size(); ++i) {
            const TypingDelay delay = typingDelay::all[i];
            QCOMPARE(typingDelay::key(delay), raws[int(i)]);
            QCOMPARE(typingDelay::fromKey(raws[int(i)]), delay);
            QCOMPARE(typingDelay::delaySeconds(delay), seconds[i]);
        }
        QCOMPARE(typingDelay::fromKey("1s"), std::nullopt);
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
        // The order of the languages counts in the comparison, not just which ones are listed.
        QVERIFY(!(OCROptions({"en-US", "fr-FR"}, true) == OCROptions({"fr-FR", "en-US"}, true)));
        // The constructor has already put the defaults in place of the empty list, so both sides
        // hold fr-FR, en-US.
        QVERIFY(OCROptions({}, true) == OCROptions({"fr-FR", "en-US"}, true));
    }
};

QTEST_GUILESS_MAIN(SharedTypesTest)
#include "SharedTypesTest.moc"
