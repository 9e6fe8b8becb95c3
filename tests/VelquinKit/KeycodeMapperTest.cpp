/*
 * Checks the table that turns a character into a key and its modifiers: which key wins when
 * several give the same character, and what is left out of it. A mapper takes either a fixed
 * layout source or a keyboard layout that it watches; both fill a table that stroke() looks
 * characters up in, and a layout switch or a call to rebuild() replaces it. A made-up layout tries
 * the rules one at a time, and layouts compiled by xkbcommon show that they hold for real
 * keyboards. The last tests cover switching, missing layouts, the end of the observation and
 * lookups from another thread.
 */
#include "typing/KeycodeMapper.h"
#include "TypingFakes.h"
#include "xkb/XkbKeymap.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace velquin;
using State = KeyboardLayoutSource::ModifierState;

// Lets the test tables hold an optional stroke as a column.
Q_DECLARE_METATYPE(std::optional<KeyStroke>)

namespace {

constexpr Modifiers shift = Modifier::shift;
// The AltGr level.
constexpr Modifiers option = Modifier::levelThree;

// Returns an optional so that rows with a stroke and rows without one fit the same column.
std::optional<KeyStroke> key(std::uint16_t code, Modifiers modifiers = {}) {
    return KeyStroke{code, modifiers};
}

/// One small layout that exercises every rule of the table.
std::shared_ptr<fakes::FakeLayoutSource> ruleLayout() {
    auto layout = std::make_shared<fakes::FakeLayoutSource>();
    layout->set(10, State::none, "a").set(5, State::shift, "a");       // none beats Shift
    layout->set(30, State::none, "x").set(20, State::none, "x");       // lowest code wins
    layout->set(40, State::none, "y").set(8, State::levelThree, "y");  // even a lower one
    layout->set(50, State::shift, "z").set(9, State::levelThree, "z"); // Shift beats AltGr
    layout->set(51, State::levelThree, "w").set(7, State::shiftLevelThree, "w");
    layout->set(52, State::shiftLevelThree, "@");
    // The "dead:" prefix marks a key that types nothing by itself but waits for the next letter.
    layout->set(60, State::none, "dead:acute").set(60, State::shift, "dead:grave");
    layout->set(61, State::none, "\t").set(62, State::none, "\x7f");
    layout->set(63, State::none, "\r").set(64, State::none, "\x1b");
    layout->set(65, State::none, " ");
    layout->set(70, State::none, "1").set(71, State::none, "1").set(72, State::none, "*");
    // "1" is on both the keypad and the main row, with the lower code on the keypad; "*" is on the
    // keypad alone.
    layout->keypad = {70, 72};
    layout->set(80, State::none, "é");
    layout->set(81, State::none, "ab");                                  // two units
    layout->set(82, State::none, QString::fromUtf8("\xF0\x9F\x98\x80")); // a surrogate pair
    layout->set(83, State::none, QString(QChar(0xD800)));                // a lone surrogate
    return layout;
}

} // namespace

class KeycodeMapperTest : public QObject {
    Q_OBJECT
private slots:
    void tableRules_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<std::optional<KeyStroke>>("stroke");
        QTest::newRow("no modifier beats Shift") << "a" << key(10);
        QTest::newRow("lowest key code within a combination") << "x" << key(20);
        // The modifiers are compared before the codes: key 40 alone wins over key 8 with AltGr.
        // The order is none, Shift, AltGr, then both.
        QTest::newRow("no modifier beats a lower AltGr key") << "y" << key(40);
        QTest::newRow("Shift beats AltGr") << "z" << key(50, shift);
        QTest::newRow("AltGr beats Shift+AltGr") << "w" << key(51, option);
        QTest::newRow("Shift+AltGr") << "@" << key(52, shift | option);
        QTest::newRow("space") << " " << key(65);
        // Key 70 would win by its lower code, but keypad keys are left out, so it is 71.
        QTest::newRow("main row beats keypad") << "1" << key(71);
        // A character found only on the keypad has no stroke at all.
        QTest::newRow("keypad only") << "*" << std::optional<KeyStroke>();
        // A dead key does not count as a way to type its accent.
        QTest::newRow("dead key") << "´" << std::optional<KeyStroke>();
        QTest::newRow("tab") << "\t" << std::optional<KeyStroke>();
        QTest::newRow("delete") << "\x7f" << std::optional<KeyStroke>();
        QTest::newRow("return") << "\r" << std::optional<KeyStroke>();
        QTest::newRow("escape") << "\x1b" << std::optional<KeyStroke>();
        QTest::newRow("precomposed") << "é" << key(80);
        // The pair is composed before the lookup, so it finds the key of the single letter "é".
        QTest::newRow("decomposed finds precomposed") << "e\u0301" << key(80);
        // The table is keyed by one UTF-16 unit, so a key that gives two has no place in it. The
        // emoji below fails for the same reason, being a surrogate pair.
        QTest::newRow("two units") << "ab" << std::optional<KeyStroke>();
        QTest::newRow("outside the BMP")
            << QString::fromUtf8("\xF0\x9F\x98\x80") << std::optional<KeyStroke>();
        QTest::newRow("absent") << "q" << std::optional<KeyStroke>();
    }
    void tableRules() {
        QFETCH(QString, character);
        QFETCH(std::optional<KeyStroke>, stroke);
        const auto layout = ruleLayout();
        KeycodeMapper mapper(*layout);
        QCOMPARE(mapper.stroke(character), stroke);
    }

    void noControlOrSurrogateEverEntersTheTable() {
        const auto layout = ruleLayout();
        // Copied, as the mapper is a temporary that is gone after this line.
        const KeycodeMapper::Table table = KeycodeMapper(*layout).table();
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            // Looks through the whole table, as a lookup that fails would not show that an entry
            // is absent.
            QVERIFY(it.key() >= 0x20 && it.key() != 0x7F);
            QVERIFY(!QChar::isSurrogate(it.key()));
            QVERIFY(it->modifiers == Modifiers() || it->modifiers == shift ||
                    it->modifiers == option || it->modifiers == (shift | option));
        }
    }

    // Real layouts, compiled by xkbcommon from their names (evdev key codes).
    void realLayouts_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("character");
        QTest::addColumn<std::optional<KeyStroke>>("stroke");
        const auto none = std::optional<KeyStroke>();
        // xkb codes are the evdev numbers plus 8: the A key is 30 in evdev and 38 here.
        QTest::newRow("us a") << "us"
                              << ""
                              << "a" << key(38);
        QTest::newRow("us A") << "us"
                              << ""
                              << "A" << key(38, shift);
        QTest::newRow("us @") << "us"
                              << ""
                              << "@" << key(11, shift);
        // The keypad gives "*" without any modifier, but the main row's Shift+8 is the one to be
        // found.
        QTest::newRow("us * on the main row") << "us"
                                              << ""
                                              << "*" << key(17, shift);
        QTest::newRow("us é") << "us"
                              << ""
                              << "é" << none;
        QTest::newRow("us €") << "us"
                              << ""
                              << "€" << none;
        // On the French layout "a" is where the US one has "q", hence 24 and not 38.
        QTest::newRow("fr a") << "fr"
                              << ""
                              << "a" << key(24);
        QTest::newRow("fr é") << "fr"
                              << ""
                              << "é" << key(11);
        QTest::newRow("fr 2") << "fr"
                              << ""
                              << "2" << key(11, shift);
        QTest::newRow("fr @") << "fr"
                              << ""
                              << "@" << key(19, option);
        // Typing it takes two strokes, the dead circumflex and then "e", and the table holds only
        // single ones.
        QTest::newRow("fr ê through a dead key") << "fr"
                                                 << ""
                                                 << "ê" << none;
        QTest::newRow("fr €") << "fr"
                              << ""
                              << "€" << key(26, option);
        QTest::newRow("de z") << "de"
                              << ""
                              << "z" << key(29);
        QTest::newRow("de ß") << "de"
                              << ""
                              << "ß" << key(20);
        QTest::newRow("de @") << "de"
                              << ""
                              << "@" << key(24, option);
        QTest::newRow("de é through a dead key") << "de"
                                                 << ""
                                                 << "é" << none;
        QTest::newRow("es ñ") << "es"
                              << ""
                              << "ñ" << key(47);
        QTest::newRow("es ç") << "es"
                              << ""
                              << "ç" << key(51);
        QTest::newRow("es @") << "es"
                              << ""
                              << "@" << key(11, option);
        QTest::newRow("es á through a dead key") << "es"
                                                 << ""
                                                 << "á" << none;
        // Without modifiers this key is a dead accent here, so the plain apostrophe is taken from
        // its AltGr level.
        QTest::newRow("us intl dead apostrophe, AltGr one") << "us"
                                                            << "intl"
                                                            << "'" << key(48, option);
        QTest::newRow("us intl quote") << "us"
                                       << "intl"
                                       << "\"" << key(48, shift | option);
        QTest::newRow("us intl é") << "us"
                                   << "intl"
                                   << "é" << key(26, option);
        // Composed first, so it gives the same stroke as the row above.
        QTest::newRow("us intl decomposed é") << "us"
                                              << "intl"
                                              << "e\u0301" << key(26, option);
        QTest::newRow("us intl ê") << "us"
                                   << "intl"
                                   << "ê" << none;
    }
    void realLayouts() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(QString, character);
        QFETCH(std::optional<KeyStroke>, stroke);
        const auto keymap = XkbKeymap::fromNames(layout, variant);
        // The mapper below dereferences the keymap, so a layout that could not be compiled has to
        // stop the test here.
        QVERIFY(keymap);
        KeycodeMapper mapper(*keymap);
        QCOMPARE(mapper.stroke(character), stroke);
    }

    void noStrokeNamesAKeypadKeyOrAnUnpressableCode() {
        const auto keymap = XkbKeymap::fromNames("de");
        const KeycodeMapper::Table table = KeycodeMapper(*keymap).table();
        // Keeps the loop from passing on a table that is empty or nearly so.
        QVERIFY(table.size() > 90);
        for (const KeyStroke& stroke : table) {
            QVERIFY(!keymap->isKeypadKey(stroke.keyCode));
            // The range of key codes in the X protocol.
            QVERIFY(stroke.keyCode >= 8 && stroke.keyCode <= 255);
        }
    }

    void followsLayoutSwitches() {
        fakes::FakeKeyboardLayout layout;
        auto first = std::make_shared<fakes::FakeLayoutSource>();
        first->set(10, State::none, "a");
        auto second = std::make_shared<fakes::FakeLayoutSource>();
        second->set(24, State::none, "a").set(25, State::none, "z");
        // Set before the mapper is made, which reads the current layout as it starts.
        layout.source = first;

        KeycodeMapper following(layout);
        KeycodeMapper fixed(*first);
        QCOMPARE(following.stroke("a"), key(10));
        // The switch itself brings the new table: nothing asks the mapper to rebuild.
        layout.switchTo(second);
        QCOMPARE(following.stroke("a"), key(24));
        QCOMPARE(following.stroke("z"), key(25));
        // A mapper made from a source watches nothing, so it still answers from the first one and
        // knows no "z".
        QCOMPARE(fixed.stroke("a"), key(10));
        QCOMPARE(fixed.stroke("z"), std::nullopt);

        // A switch to no layout at all keeps what the mapper had.
        layout.switchTo(nullptr);
        QCOMPARE(following.stroke("a"), key(24));
    }

    void withoutAnyLayoutEveryLookupFails() {
        fakes::FakeKeyboardLayout layout;
        // The layout has no source yet; the mapper must accept that and start with an empty table.
        KeycodeMapper mapper(layout);
        QCOMPARE(mapper.stroke("a"), std::nullopt);
        QVERIFY(mapper.table().isEmpty());
        fakes::FakeLayoutSource empty;
        QVERIFY(KeycodeMapper(empty).table().isEmpty());
    }

    void theObservationEndsWithTheMapper() {
        fakes::FakeKeyboardLayout layout;
        auto source = std::make_shared<fakes::FakeLayoutSource>();
        source->set(38, State::none, "a");
        {
            // Starts without a source, so the stroke found below shows that the switch reached it
            // while it was alive.
            KeycodeMapper mapper(layout);
            layout.switchTo(source);
            QCOMPARE(mapper.stroke("a"), (KeyStroke{38, {}}));
        }
        // A switch after the mapper is gone reaches nothing (the sanitizer sees any use of it).
        layout.switchTo(source);
    }

    void lookupsDuringRebuildsSeeOneTableOrTheOther() {
        auto first = std::make_shared<fakes::FakeLayoutSource>();
        auto second = std::make_shared<fakes::FakeLayoutSource>();
        // The same 60 characters on codes 10 to 69 in one layout and 100 to 159 in the other, so a
        // code tells which table it came from.
        for (int i = 0; i < 60; ++i) {
            first->set(std::uint16_t(10 + i), State::none, QString(QChar(0x100 + i)));
            second->set(std::uint16_t(100 + i), State::none, QString(QChar(0x100 + i)));
        }
        KeycodeMapper mapper(*first);
        std::atomic<bool> stop{false};
        std::atomic<int> mixed{0};
        std::thread reader([&] {
            while (!stop) {
                const auto a = mapper.stroke(QString(QChar(0x100)));
                // U+0100 is on key 10 or key 100. No answer at all counts as a failure too, as it
                // would mean that a table was seen before it was filled.
                if (!a || (a->keyCode != 10 && a->keyCode != 100))
                    ++mixed;
            }
        });
        for (int i = 0; i < 200; ++i)
            mapper.rebuild(i % 2 ? first.get() : second.get());
        stop = true;
        // The thread must be joined before it goes out of scope, or the program is terminated;
        // joining also makes the count final.
        reader.join();
        QCOMPARE(mixed.load(), 0);
    }
};

QTEST_GUILESS_MAIN(KeycodeMapperTest)
#include "KeycodeMapperTest.moc"
