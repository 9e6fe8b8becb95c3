// The keys of a receiving window's layout, compiled from the layout's XKB names: what each
// character takes there (modifiers, dead keys and what follows them), what it cannot type, and the
// lookup by user-perceived character in either normalization form.

#include "xkb/XkbTargetKeys.h"

#include <QElapsedTimer>
#include <QTest>

using namespace velquin;
using Strokes = std::optional<QList<KeyStroke>>;

Q_DECLARE_METATYPE(Strokes)

namespace {

// XKB key codes of a PC keyboard (evdev's, plus 8).
constexpr std::uint16_t ae01 = 10, ae02 = 11, ae10 = 19, ae12 = 21, ad01 = 24, ad03 = 26, ad06 = 29,
                        ad11 = 34, ac01 = 38, tlde = 49, ab01 = 52, space = 65;
constexpr Modifiers none;
constexpr Modifiers shift = Modifier::shift;
constexpr Modifiers altGr = Modifier::levelThree;

Strokes keys(std::initializer_list<KeyStroke> strokes) {
    return QList<KeyStroke>(strokes);
}

} // namespace

namespace velquin {
// Failures show the strokes: "38+shift 26".
char* toString(const Strokes& strokes) {
    if (!strokes)
        return qstrdup("none");
    QStringList shown;
    for (const KeyStroke& stroke : *strokes) {
        QString one = QString::number(stroke.keyCode);
        if (stroke.modifiers & Modifier::shift)
            one += "+shift";
        if (stroke.modifiers & Modifier::levelThree)
            one += "+altgr";
        if (stroke.modifiers & Modifier::levelFive)
            one += "+level5";
        shown << one;
    }
    return qstrdup(qPrintable(shown.join(' ')));
}
} // namespace velquin

class TargetKeysTest : public QObject {
    Q_OBJECT

private slots:
    void strokes_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("character");
        QTest::addColumn<Strokes>("expected");
        const auto row = [](const char* name, const char* layout, const char* variant,
                            const QString& character, Strokes expected) {
            QTest::newRow(name) << QString(layout) << QString(variant) << character << expected;
        };
        row("us a", "us", "", "a", keys({{ac01, none}}));
        row("us A", "us", "", "A", keys({{ac01, shift}}));
        row("us @", "us", "", "@", keys({{ae02, shift}}));
        row("us lacks é", "us", "", "é", std::nullopt);
        row("us lacks €", "us", "", "€", std::nullopt);
        row("fr a where us has q", "fr", "", "a", keys({{ad01, none}}));
        row("fr 1 takes Shift", "fr", "", "1", keys({{ae01, shift}}));
        row("fr @ takes AltGr", "fr", "", "@", keys({{ae10, altGr}}));
        row("fr é has its key", "fr", "", "é", keys({{ae02, none}}));
        row("fr é written decomposed", "fr", "", "e\u0301", keys({{ae02, none}}));
        row("fr ê: dead circumflex, e", "fr", "", "ê", keys({{ad11, none}, {ad03, none}}));
        row("fr Ê: dead circumflex, E", "fr", "", "Ê", keys({{ad11, none}, {ad03, shift}}));
        row("fr ë: dead diaeresis, e", "fr", "", "ë", keys({{ad11, shift}, {ad03, none}}));
        row("de z where us has y", "de", "", "z", keys({{ad06, none}}));
        row("de y where us has z", "de", "", "y", keys({{ab01, none}}));
        row("de @ takes AltGr", "de", "", "@", keys({{ad01, altGr}}));
        row("de €", "de", "", "€", keys({{ad03, altGr}}));
        row("de ^: dead circumflex, space", "de", "", "^", keys({{tlde, none}, {space, none}}));
        row("de é: dead acute, e", "de", "", "é", keys({{ae12, none}, {ad03, none}}));
        row("de è: dead grave, e", "de", "", "è", keys({{ae12, shift}, {ad03, none}}));
        // Portuguese and Czech give half their accents through dead keys.
        row("pt ã: dead tilde, a", "pt", "", "ã", keys({{51, none}, {ac01, none}}));
        row("pt â: dead circumflex, a", "pt", "", "â", keys({{51, shift}, {ac01, none}}));
        row("pt ç has its key", "pt", "", "ç", keys({{47, none}}));
        row("cz ř has its key", "cz", "", "ř", keys({{14, none}}));
        row("cz ó: dead acute, o", "cz", "", "ó", keys({{ae12, none}, {32, none}}));
        row("cz ď: dead caron, d", "cz", "", "ď", keys({{ae12, shift}, {40, none}}));
        row("de without dead keys: ^ has its key", "de", "nodeadkeys", "^", keys({{tlde, none}}));
        row("Neo λ on level 4", "de", "neo", "λ", keys({{ad03, shift | altGr}}));
        row("Neo Λ on the fifth level", "de", "neo", "Λ",
            keys({{ad03, altGr | Modifier::levelFive}}));
        row("no layout has emoji", "fr", "", "👍", std::nullopt);
        row("a flag is two letters no layout has", "de", "", "🇫🇷", std::nullopt);
    }
    void strokes() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(QString, character);
        QFETCH(Strokes, expected);
        const std::optional<TargetKeys> target = XkbTargetKeys::compile(layout, variant);
        QVERIFY(target);
        QCOMPARE(target->strokesFor(character), expected);
    }

    // A precomposed letter the layout has no key for types as its base and the combining mark the
    // layout has: the US international layout with combining marks has w, and the combining
    // acute on AltGr and the apostrophe key, but neither ẃ nor a dead acute.
    void aLetterTypesAsItsBaseAndACombiningMark() {
        const std::optional<TargetKeys> combining = XkbTargetKeys::compile("us", "intl-unicode");
        QVERIFY(combining);
        const Strokes expected = keys({{25, none}, {48, altGr}});
        QCOMPARE(combining->strokesFor(u"\u1E83"), expected);
        QCOMPARE(combining->strokesFor(u"w\u0301"), expected);
    }

    void theModifierKeysAreTheLayoutsOwn_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("shiftKey");
        QTest::addColumn<int>("levelThreeKey");
        QTest::addColumn<int>("levelFiveKey");
        QTest::newRow("us: no AltGr") << "us"
                                      << "" << 50 << 0 << 0;
        QTest::newRow("fr: AltGr on the right Alt") << "fr"
                                                    << "" << 50 << 108 << 0;
        // Neo's third level is on the key left of Return (and Caps Lock), its fifth on the right
        // Alt (and the key left of Z).
        QTest::newRow("Neo") << "de"
                             << "neo" << 50 << 51 << 94;
    }
    void theModifierKeysAreTheLayoutsOwn() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(int, shiftKey);
        QFETCH(int, levelThreeKey);
        QFETCH(int, levelFiveKey);
        const std::optional<TargetKeys> target = XkbTargetKeys::compile(layout, variant);
        QVERIFY(target);
        QCOMPARE(int(target->shiftKey), shiftKey);
        QCOMPARE(int(target->levelThreeKey), levelThreeKey);
        QCOMPARE(int(target->levelFiveKey), levelFiveKey);
        QCOMPARE(int(target->returnKey), 36);
        QCOMPARE(int(target->tabKey), 23);
        QCOMPARE(target->layout, variant.isEmpty() ? layout : layout + "(" + variant + ")");
    }

    void namesXkbCannotCompileGiveNone_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::newRow("unknown layout") << "zz"
                                        << "";
        QTest::newRow("unknown variant") << "fr"
                                         << "nosuchvariant";
        QTest::newRow("empty") << ""
                               << "";
    }
    void namesXkbCannotCompileGiveNone() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QCOMPARE(XkbTargetKeys::compile(layout, variant).has_value(), false);
    }

    // Layouts whose letters carry keypad symbols on a higher level (Neo's fourth) still type
    // every letter and the space.
    void everyLetterOfEveryLayoutOfTheTableTypes_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        for (const auto& [layout, variant] :
             {std::pair{"us", ""}, std::pair{"fr", ""}, std::pair{"de", ""}, std::pair{"ch", ""},
              std::pair{"de", "neo"}, std::pair{"fr", "bepo"}, std::pair{"us", "dvorak"}})
            QTest::addRow("%s(%s)", layout, variant) << QString(layout) << QString(variant);
    }
    void everyLetterOfEveryLayoutOfTheTableTypes() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        const std::optional<TargetKeys> target = XkbTargetKeys::compile(layout, variant);
        QVERIFY(target);
        QCOMPARE(
            target->lacking("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"),
            QStringList());
    }

    void lackingNamesEachMissingCharacterOnce() {
        const std::optional<TargetKeys> us = XkbTargetKeys::compile("us");
        QVERIFY(us);
        // Control characters are not typed at all, tab and line breaks have their keys.
        QCOMPARE(us->lacking("plain ASCII: {[|]}~ @#!\tnew\r\nline\x1b[0m\x7f"), QStringList());
        QCOMPARE(us->lacking("café, crème, café — 👍"), (QStringList{"é", "è", "—", "👍"}));
    }

    void aMegabyteWithOneMissingCharacterIsFoundQuickly() {
        const std::optional<TargetKeys> us = XkbTargetKeys::compile("us");
        QVERIFY(us);
        QString text = QString("The quick brown fox jumps over the lazy dog. ").repeated(23000);
        text.insert(text.size() / 2, u"ê");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(us->lacking(text), QStringList{"ê"});
        // Checked before the first key: a run that waits seconds for it would not be refused
        // "at once".
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TargetKeysTest)
#include "TargetKeysTest.moc"
