// Which characters a desktop that types keysyms through its own keyboard layout would drop, read
// from keymaps as compositors send them (compiled here from XKB's rules, as they compile them).

#include "wayland/SeatKeymap.h"
#include "freedesktop/PortalKeyboard.h"

#include <QtTest>
#include <xkbcommon/xkbcommon.h>

using namespace velquin;

namespace {

/// The text form of the keymap of `layouts` (comma-separated), as a compositor sends it.
QByteArray keymapText(const char* layouts) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", layouts, "", ""};
    // Null when the layouts don't compile. The text then stays empty, which the caller checks
    // before using it.
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    QByteArray text;
    if (char* string =
            keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr) {
        // The string is allocated by libxkbcommon and belongs to the caller, so it is copied into
        // the byte array before being freed.
        text = string;
        free(string);
    }
    // Also reached with a null keymap, which the library accepts.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return text;
}

} // namespace

// Each row compiles a keymap to text, has SeatKeymap parse it back, and asks which characters of a
// sample no key in the layout in use can type.
class SeatKeymapTest : public QObject {
    Q_OBJECT

private slots:
    void lacking_data() {
        // (The evdev rules give every layout a key for €.)
        QTest::addColumn<QByteArray>("layouts");
        // Counts from 0 in the order of the layouts: with "us,ru", 0 is us and 1 is ru.
        QTest::addColumn<int>("inUse"); // -1: not known
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lacking");
        const QString french = "Un café à 5 € — ça coûte.";
        // Listed in order of first appearance: é from "café", then à, —, ç and û, and É from the
        // added "Été", whose final é is not repeated. Upper and lower case count as different
        // characters.
        QTest::newRow("us lacks the accents, once each") << QByteArray("us") << 0 << french + " Été"
                                                         << "é à — ç û É";
        QTest::newRow("fr has them, not the dash nor û (a dead key's)")
            << QByteArray("fr") << 0 << french << "— û";
        // Ä is typed with Shift, so the shifted levels of a key count too.
        QTest::newRow("de: umlauts, ß and € on its keys")
            << QByteArray("de") << 0 << "Größe: 3 € für Äpfel"
            << "";
        QTest::newRow("tab, line ends and controls are no characters to look up")
            << QByteArray("us") << 0 << "a\tb\r\nc\x01"
            << "";
        // The emoji takes two UTF-16 units but must come back as one character, not as two halves.
        QTest::newRow("beyond the BMP") << QByteArray("us") << 0 << "ok 😀"
                                        << "😀";
        QTest::newRow("us,ru with us in use: Cyrillic is not there")
            << QByteArray("us,ru") << 0 << "да, yes"
            << "д а";
        // Comma and space are in neither list, as both layouts have them.
        QTest::newRow("us,ru with ru in use: Cyrillic is, Latin letters are not")
            << QByteArray("us,ru") << 1 << "да, yes"
            << "y e s";
        QTest::newRow("us,ru, the one in use not known: any layout counts")
            << QByteArray("us,ru") << -1 << "да, yes"
            << "";
    }
    void lacking() {
        QFETCH(QByteArray, layouts);
        QFETCH(int, inUse);
        QFETCH(QString, text);
        QFETCH(QString, lacking);
        const QByteArray keymap = keymapText(layouts.constData());
        QVERIFY(!keymap.isEmpty());
        // A negative index becomes an empty optional, which makes every layout in the keymap
        // count.
        const SeatKeymap seat(
            keymap, inUse < 0 ? std::nullopt : std::optional<std::uint32_t>(std::uint32_t(inUse)));
        // Makes sure the keymap was parsed, so that the list below comes from real keys.
        QVERIFY(!seat.empty());
        QStringList characters;
        // Goes through whole code points and separates them with spaces, so the comparison covers
        // order and repeats as well.
        for (const char32_t c : seat.lacking(text, PortalKeyboard::keysym).toUcs4())
            characters << QString::fromUcs4(&c, 1);
        QCOMPARE(characters.join(' '), lacking);
    }

    // Broken text leaves an empty object that can still be asked, and even a plain "a" is then not
    // produced.
    void aTextThatIsNoKeymapProducesNothing() {
        const SeatKeymap seat("xkb_keymap { nonsense");
        QVERIFY(seat.empty());
        QVERIFY(!seat.produces(XKB_KEY_a));
    }
};

QTEST_GUILESS_MAIN(SeatKeymapTest)
#include "SeatKeymapTest.moc"
