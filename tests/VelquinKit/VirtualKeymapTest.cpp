// The keymap Velquin gives its virtual keyboard, compiled by xkbcommon as the applications that
// receive it compile it.

#include "wayland/VirtualKeymap.h"

#include <QtTest>
#include <xkbcommon/xkbcommon.h>

using namespace velquin;

namespace {

// toUcs4 joins surrogate pairs, so "😀", two QChars long, comes out as the single point U+1F600.
// Walking the QString itself would ask the keymap for two surrogates.
QList<char32_t> codePoints(const QString& text) {
    QList<char32_t> points;
    for (const char32_t point : text.toUcs4())
        points << point;
    return points;
}

// Owns one compiled keymap. A text that does not compile leaves keymap null, so tests check it
// before calling character or keysym; the destructor may run either way, as the unref calls accept
// null.
struct Compiled {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_keymap* keymap = nullptr;
    explicit Compiled(const QByteArray& text) {
        keymap = xkb_keymap_new_from_string(context, text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                            XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~Compiled() {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    /// What the key types without modifiers.
    char32_t character(std::uint16_t key) const {
        // Looks at layout 0, level 0, where no modifier is held. A key with no symbol there, or
        // with several, counts as typing nothing and gives 0.
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms) != 1)
            return 0;
        // Reads the character back from the symbol, whether that is a legacy keysym or a Unicode
        // one, so the test does not depend on which kind the keymap names.
        return xkb_keysym_to_utf32(syms[0]);
    }
    // Gives the raw symbol, which also identifies keys such as Shift that stand for no character.
    xkb_keysym_t keysym(std::uint16_t key) const {
        const xkb_keysym_t* syms = nullptr;
        return xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms) == 1 ? syms[0] : 0;
    }
};

} // namespace

class VirtualKeymapTest : public QObject {
    Q_OBJECT

private slots:
    void everyCharacterHasAKeyThatTypesIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("ASCII") << QString("Hello, World! ~`|\\{}[]");
        QTest::addRow("Latin-1") << QString("éàçÆØÅßñ¿¡«»°±µ");
        QTest::addRow("signs toolkits lack a legacy name for") << QString("‰€łŁ—–…≈≠≤≥");
        QTest::addRow("other scripts") << QString("абв中文日本語한국어αβγ");
        QTest::addRow("beyond the BMP") << QString("😀𝄞🙂");
        // Two code points, e and U+0301, and each must have a key of its own.
        QTest::addRow("combining mark") << QString("e\u0301");
    }
    void everyCharacterHasAKeyThatTypesIt() {
        QFETCH(QString, text);
        const VirtualKeymap keymap(codePoints(text));
        // Compiled with no layout files at all: the keymap needs none.
        const Compiled compiled(keymap.text());
        QVERIFY2(compiled.keymap, keymap.text().constData());
        for (const char32_t point : codePoints(text)) {
            const auto key = keymap.keyCode(point);
            QVERIFY2(key, qPrintable(QString("no key for U+%1").arg(point, 4, 16, QChar('0'))));
            // Character keys start after the reserved range, and 255 is the highest keycode X11
            // can carry.
            QVERIFY(*key >= VirtualKeymap::firstCharacterKey && *key <= 255);
            QCOMPARE(compiled.character(*key), point);
        }
    }

    void theNamedKeysAreThere() {
        const Compiled compiled(VirtualKeymap({U'a'}).text());
        QVERIFY(compiled.keymap);
        QCOMPARE(compiled.keysym(VirtualKeymap::shiftKey), xkb_keysym_t(XKB_KEY_Shift_L));
        QCOMPARE(compiled.keysym(VirtualKeymap::returnKey), xkb_keysym_t(XKB_KEY_Return));
        QCOMPARE(compiled.keysym(VirtualKeymap::tabKey), xkb_keysym_t(XKB_KEY_Tab));
    }

    void aLongTextFillsTheKeymapUpToItsCapacity() {
        QList<char32_t> points;
        // 400 different ideographs, each listed twice, make 800 entries.
        for (char32_t point = 0x4E00; point < 0x4E00 + 400; ++point)
            points << point << point; // repeated characters take one key
        const VirtualKeymap keymap(points);
        QCOMPARE(keymap.size(), VirtualKeymap::capacity);
        // Keys go to characters in order of first appearance. The one at index capacity - 1 gets
        // the last key and the next gets none; had repeats used up keys, the first check would
        // fail.
        QVERIFY(keymap.keyCode(0x4E00 + VirtualKeymap::capacity - 1));
        QVERIFY(!keymap.keyCode(0x4E00 + VirtualKeymap::capacity));
        QVERIFY(Compiled(keymap.text()).keymap);
    }

    void controlCharactersAndLoneSurrogatesGetNoKey() {
        // Of these five points only the letter a may take a key, hence a size of 1.
        const VirtualKeymap keymap({U'\x01', U'\x7f', U'\x85', char32_t(0xD800), U'a'});
        QCOMPARE(keymap.size(), 1);
        QVERIFY(keymap.keyCode(U'a'));
    }
};

QTEST_GUILESS_MAIN(VirtualKeymapTest)
#include "VirtualKeymapTest.moc"
