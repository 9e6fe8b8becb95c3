// Keyboard layout names as users write them, the system's registry of layouts with the names
// xkeyboard-config's translations give them, and the reader of those translations, on
// catalogues the test writes byte by byte (whole, and damaged in every way it checks).

#include "xkb/XkbLayoutRegistry.h"
#include "xkb/MessageCatalog.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <vector>

using namespace velquin;

namespace {

// Bytes, not QString: the fixtures need NULs inside a string, for plural forms, and a translation
// that is not valid UTF-8.
struct Message {
    QByteArray original;
    QByteArray translation;
};

// Where the words of a catalogue's header are.
constexpr qsizetype revisionAt = 4, countAt = 8, originalsAt = 12, translationsAt = 16;

// Overwrites four bytes in place, so offset + 4 must not exceed the size of data. The non-const
// data.data() detaches a shared QByteArray first, which is why a test can change a copy and leave
// the whole catalogue as it was.
void setWord(QByteArray& data, qsizetype offset, quint32 value, bool bigEndian) {
    if (bigEndian)
        qToBigEndian(value, data.data() + offset);
    else
        qToLittleEndian(value, data.data() + offset);
}

quint32 wordAt(const QByteArray& data, qsizetype offset, bool bigEndian) {
    return bigEndian ? qFromBigEndian<quint32>(data.constData() + offset)
                     : qFromLittleEndian<quint32>(data.constData() + offset);
}

/// A .mo file as msgfmt lays it out: the header, the table of originals, that of
/// translations, then the strings, each followed by a NUL.
QByteArray moFile(const QList<Message>& messages, bool bigEndian) {
    const auto count = quint32(messages.size());
    const quint32 originals = 28;
    // Each table takes 8 bytes a message, a length and an offset. With the six messages of the
    // fixture, the originals' table is at 28, the translations' at 28 + 48 = 76, and the strings
    // start at 76 + 48 = 124.
    const quint32 translations = originals + 8 * count;
    QByteArray data(translations + 8 * count, '\0');
    // Written in the same byte order as the other words, as a reader recognises the order by how
    // the magic number reads.
    setWord(data, 0, 0x950412de, bigEndian);
    setWord(data, revisionAt, 0, bigEndian);
    setWord(data, countAt, count, bigEndian);
    setWord(data, originalsAt, originals, bigEndian);
    setWord(data, translationsAt, translations, bigEndian);
    setWord(data, 20, 0, bigEndian); // no hash table
    setWord(data, 24, quint32(data.size()), bigEndian);
    const auto addString = [&](quint32 table, quint32 index, const QByteArray& text) {
        setWord(data, table + 8 * index, quint32(text.size()), bigEndian);
        // The string's offset is the size before the append, so this word must be set first.
        setWord(data, table + 8 * index + 4, quint32(data.size()), bigEndian);
        data.append(text).append('\0');
    };
    for (quint32 i = 0; i < count; ++i)
        addString(originals, i, messages[i].original);
    // A second loop puts the translations behind all the originals, so the file ends with the last
    // translation and its NUL.
    for (quint32 i = 0; i < count; ++i)
        addString(translations, i, messages[i].translation);
    return data;
}

/// A fixture catalogue, sorted as msgfmt sorts: three translations, and entries that have none.
QByteArray fixtureCatalogue(bool bigEndian) {
    // A reader should keep French, German and the plural "key". The empty original is the header,
    // Latin-1's translation is not UTF-8, and Untranslated has an empty one. The plural strings
    // have explicit lengths, 8 and 14, because a QByteArray made from a plain literal ends at the
    // first NUL. The French literal is split since \xa7 would otherwise take the a of "ais" as
    // another hexadecimal digit.
    return moFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                   {"French (AZERTY)", "Fran\xc3\xa7"
                                       "ais (AZERTY)"},
                   {"German", "Allemand"},
                   {"Latin-1", "\xe9t\xe9"},
                   {"Untranslated", ""},
                   {QByteArray("key\0keys", 8), QByteArray("touche\0touches", 14)}},
                  bigEndian);
}

/// The catalogue in `data`, read from a buffer of exactly its size, so that AddressSanitizer
/// sees a read past its end.
MessageCatalog readExactly(const QByteArray& data) {
    // QByteArray keeps a NUL of its own behind its content, which would hide a read one past the
    // end; the vector has no such byte.
    std::vector<char> buffer(data.begin(), data.end());
    // fromRawData() copies nothing, and buffer is gone once this returns. The catalogue can be
    // used afterwards only if it holds no reference to these bytes.
    return MessageCatalog::fromData(QByteArray::fromRawData(buffer.data(), data.size()));
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    // The folder has to exist before the file can be opened, and a short write counts as failure.
    // WriteOnly truncates an existing file, which the test that rewrites a catalogue needs.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(data) == data.size();
}

/// `text` with what does not print in a row's name written as a code point.
QByteArray visible(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.isPrint() ? QString(c) : QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    return shown.toUtf8();
}

QString cataloguePath(const QString& folder, const QString& language) {
    return folder + '/' + language + "/LC_MESSAGES/xkeyboard-config.mo";
}

} // namespace

// Names and lookups are checked against the layouts installed on the machine, so the expected
// descriptions and translations are those of its xkeyboard-config. The catalogue reader is checked
// apart from that, on generated files. system_ is loaded once and then only read, so the order of
// the tests does not matter.
class XkbLayoutRegistryTest : public QObject {
    Q_OBJECT

    XkbLayoutRegistry system_;

private slots:
    void initTestCase() {
        system_ = XkbLayoutRegistry::load();
        QVERIFY2(!system_.entries().isEmpty(), "the system's layout registry could not be read");
    }

    void parsesNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");

        QTest::newRow("layout") << "fr" << true << "fr"
                                << "";
        QTest::newRow("variant") << "fr(bepo)" << true << "fr"
                                 << "bepo";
        QTest::newRow("dashes and digits") << "ru(gost-14289-88)" << true << "ru"
                                           << "gost-14289-88";
        QTest::newRow("underscores, capitals") << "de(T3_x)" << true << "de"
                                               << "T3_x";

        // Each must be refused as a whole. Spaces are not trimmed, brackets have to form one
        // closed, non-empty pair at the end, and accented letters, dots and slashes are not
        // accepted in either part.
        const QStringList malformed = {
            "",
            " ",
            "fr ",
            " fr",
            "fr (bepo)",
            "fr(bepo )",
            "fr\tbepo",
            "fr\n",
            "fr(bepo",
            "frbepo)",
            "fr)bepo(",
            "fr()",
            "(bepo)",
            "()",
            "(",
            "fr((bepo))",
            "fr(be(po))",
            "fr(bepo)(x)",
            "fr(bepo)x",
            "fr,de",
            "fr:2",
            "fr.bak",
            "fran\u00e7ais",
            "fr(b\u00e9po)",
            QString::fromUtf8("fr\0", 3),
            "../fr",
            "/usr/share/X11/xkb/symbols/fr",
            "fr/../../../etc/passwd",
            "fr(../../bepo)",
            "fr(/bepo)",
            "..",
        };
        for (const QString& text : malformed)
            QTest::addRow("malformed \"%s\"", visible(text).constData()) << text << false << ""
                                                                         << "";
    }
    void parsesNames() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        const auto name = XkbLayoutName::parse(text);
        QCOMPARE(name.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(name->layout, layout);
        QCOMPARE(name->variant, variant);
        // A parsed name is written back as it was given: fr(bepo) splits into "fr" and "bepo" and
        // becomes "fr(bepo)" again, while "fr" gets no brackets.
        QCOMPARE(name->toString(), text);
    }

    void findsLayouts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // empty: not known

        QTest::newRow("layout") << "fr"
                                << "French";
        QTest::newRow("variant") << "de(nodeadkeys)"
                                 << "German (no dead keys)";
        // Variant names are shared between layouts, so the lookup must use both parts: de and at
        // each have a nodeadkeys of their own.
        QTest::newRow("variant of another layout") << "at(nodeadkeys)"
                                                   << "German (Austria, no dead keys)";
        QTest::newRow("exotic variant") << "de(neo_qwertz)"
                                        << "German (Neo, QWERTZ)";
        QTest::newRow("exotic layout") << "eu"
                                       << "EurKEY (US)";
        QTest::newRow("made-up layout") << "zz"
                                        << "";
        QTest::newRow("made-up variant") << "fr(qwertzuiop)"
                                         << "";
        // This parses, as a layout name without a variant, but no layout has that name.
        QTest::newRow("variant without its layout") << "nodeadkeys"
                                                    << "";
    }
    void findsLayouts() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        const auto parsed = XkbLayoutName::parse(name);
        QVERIFY(parsed);
        const auto entry = system_.find(*parsed);
        QCOMPARE(entry.has_value(), !description.isEmpty());
        if (!entry)
            return;
        QCOMPARE(entry->name, *parsed);
        QCOMPARE(entry->description, description);
    }

    // Walks the list once and remembers the current layout. A layout's own entry must come first,
    // with its variants directly behind it, and the layouts must be sorted by description. The
    // order of variants among themselves is not checked.
    void listsLayoutsThenTheirVariants() {
        // The locale is fixed, so the expected order does not depend on the one the machine is set
        // to.
        QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
        QSet<QString> names;
        QSet<QString> layouts;
        QString layout;
        QString previousLayout;
        for (const auto& entry : system_.entries()) {
            const QString name = entry.name.toString();
            QVERIFY2(!names.contains(name), qPrintable(name + " is listed twice"));
            names.insert(name);
            // Every name can be written in the settings or on the command line.
            QCOMPARE(XkbLayoutName::parse(name), std::optional(entry.name));
            QVERIFY(!entry.description.isEmpty());
            if (entry.name.variant.isEmpty()) {
                QVERIFY2(!layouts.contains(entry.name.layout),
                         qPrintable(entry.name.layout + "'s variants are apart"));
                layouts.insert(entry.name.layout);
                // The first layout has no predecessor to compare with. Equal descriptions pass in
                // either order.
                QVERIFY2(previousLayout.isEmpty() ||
                             collator.compare(previousLayout, entry.description) <= 0,
                         qPrintable(entry.description + " comes after " + previousLayout));
                previousLayout = entry.description;
                layout = entry.name.layout;
            } else {
                QVERIFY2(entry.name.layout == layout,
                         qPrintable(name + " is not right after its layout"));
            }
        }
    }

    void translatesNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("displayed");

        QTest::newRow("French") << "de"
                                << "fr"
                                << "Allemand";
        QTest::newRow("French, variant") << "de(nodeadkeys)"
                                         << "fr"
                                         << "Allemand (sans touche morte)";
        QTest::newRow("German") << "fr"
                                << "de"
                                << "Franz\u00f6sisch";
        QTest::newRow("Spanish") << "de"
                                 << "es"
                                 << "Alem\u00e1n";
        QTest::newRow("English") << "de"
                                 << "en"
                                 << "German";
        QTest::newRow("regional French") << "de"
                                         << "fr_CA"
                                         << "Allemand";
        QTest::newRow("unknown language") << "de"
                                          << "xx"
                                          << "German";
        QTest::newRow("no language") << "de"
                                     << ""
                                     << "German";
        // Resolved by the file system, these would reach the French catalogue.
        QTest::newRow("language as a path") << "de"
                                            << "../locale/fr"
                                            << "German";
        QTest::newRow("language through a folder") << "de"
                                                   << "fr/../fr"
                                                   << "German";
        // A layout the registry lacks has no description to translate, so its name is shown as
        // written.
        QTest::newRow("unknown layout") << "fr(qwertzuiop)"
                                        << "fr"
                                        << "fr(qwertzuiop)";
    }
    void translatesNames() {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, displayed);
        const auto parsed = XkbLayoutName::parse(name);
        QVERIFY(parsed);
        QCOMPARE(system_.displayName(*parsed, language), displayed);
    }

    void readsCatalogue_data() {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("translation"); // empty: none

        // Both byte orders must give the same results, and whatever the machine's own order is,
        // one of the two is read with swapped bytes.
        for (const bool bigEndian : {false, true}) {
            const char* order = bigEndian ? "big-endian" : "little-endian";
            const auto row = [order](const char* name) {
                // addRow() returns a reference, and a lambda with a deduced return type would
                // return a copy, which QTestData forbids. Hence the pointer, dereferenced at each
                // use.
                return &QTest::addRow("%s, %s", order, name);
            };
            *row("translated") << bigEndian << "German"
                               << "Allemand";
            *row("UTF-8") << bigEndian << "French (AZERTY)"
                          << "Fran\u00e7ais (AZERTY)";
            *row("plural's singular") << bigEndian << "key"
                                      << "touche";
            *row("plural's plural") << bigEndian << "keys"
                                    << "";
            *row("other case") << bigEndian << "german"
                               << "";
            *row("header") << bigEndian << ""
                           << "";
            *row("empty translation") << bigEndian << "Untranslated"
                                      << "";
            *row("not UTF-8") << bigEndian << "Latin-1"
                              << "";
            *row("not there") << bigEndian << "Spanish"
                              << "";
        }
    }
    void readsCatalogue() {
        QFETCH(bool, bigEndian);
        QFETCH(QString, original);
        QFETCH(QString, translation);
        const MessageCatalog catalogue = readExactly(fixtureCatalogue(bigEndian));
        QCOMPARE(catalogue.size(), qsizetype(3));
        // An empty result means no translation. For the header row this makes sure that looking up
        // "" does not return the Content-Type text.
        QCOMPARE(catalogue.translate(original), translation);
    }

    void refusesDamagedCatalogue_data() {
        QTest::addColumn<QByteArray>("data");

        for (const bool bigEndian : {false, true}) {
            // Each row breaks one thing in an otherwise whole catalogue, so a refusal can be put
            // down to it. Here count is 6, the tables are at 28 and 76, and the file is 267 bytes
            // long.
            const QByteArray whole = fixtureCatalogue(bigEndian);
            const quint32 count = wordAt(whole, countAt, bigEndian);
            const quint32 originals = wordAt(whole, originalsAt, bigEndian);
            const quint32 translations = wordAt(whole, translationsAt, bigEndian);
            // Gives values just beyond the limit: size / 8 is 33, and 33 entries of 8 bytes from
            // 28 end at 292, past 267. The first original, moved to offset 267, is empty but would
            // have its NUL outside the file.
            const auto size = quint32(whole.size());
            // The huge values catch sums made in 32 bits. A translations' table at 0xfffffffc
            // would seem to end at 44 after its 48 bytes, and a second original at 125 with length
            // 0xffffffff at 124, both inside the file.
            const auto changed = [&](qsizetype offset, quint32 value) {
                QByteArray data = whole;
                setWord(data, offset, value, bigEndian);
                return data;
            };
            const auto row = [bigEndian](const char* name) {
                return &QTest::addRow("%s, %s", bigEndian ? "big-endian" : "little-endian", name);
            };
            *row("empty") << QByteArray();
            *row("cut in the header") << whole.first(20);
            *row("header alone") << whole.first(28);
            *row("cut in the tables") << whole.first(translations + 8 * count - 3);
            *row("cut in the last string") << whole.first(size - 4);
            *row("last NUL cut") << whole.first(size - 1);
            *row("other magic") << changed(0, 0x950412df);
            *row("later revision") << changed(revisionAt, 0x00020000);
            *row("huge count") << changed(countAt, 0xffffffff);
            *row("count past the tables") << changed(countAt, size / 8);
            *row("originals past the end") << changed(originalsAt, size - 4);
            *row("translations wrapping around") << changed(translationsAt, 0xfffffffc);
            *row("string past the end") << changed(originals + 4, size);
            *row("string length past the end") << changed(originals, size);
            *row("string length wrapping around") << changed(originals + 8, 0xffffffff);
            // The second translation gets offset 0xfffffff0 and length 0x20. Added in 32 bits they
            // give 0x10, well inside the file, so a check of that sum alone would accept them.
            QByteArray wrapping = changed(translations + 12, 0xfffffff0);
            setWord(wrapping, translations + 8, 0x20, bigEndian);
            *row("string offset wrapping around") << wrapping;
            // Lengths and offsets stay right in this one. The second original starts at 125 and is
            // 15 bytes long, so its NUL is byte 140.
            QByteArray unterminated = whole;
            // The NUL after the second original ("French (AZERTY)").
            unterminated[wordAt(whole, originals + 12, bigEndian) +
                         wordAt(whole, originals + 8, bigEndian)] = 'x';
            *row("string without its NUL") << unterminated;
        }
    }
    void refusesDamagedCatalogue() {
        QFETCH(QByteArray, data);
        const MessageCatalog catalogue = readExactly(data);
        // Damage in one place refuses the whole catalogue: "German" is not found even where its
        // own entry is untouched.
        QVERIFY(catalogue.isEmpty());
        QCOMPARE(catalogue.translate("German"), QString());
    }

    void readsCatalogueFiles() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("fixture.mo");
        QVERIFY(writeFile(path, fixtureCatalogue(false)));
        QCOMPARE(MessageCatalog::fromFile(path).translate("German"), "Allemand");
        QVERIFY(MessageCatalog::fromFile(folder.filePath("missing.mo")).isEmpty());
        QVERIFY(MessageCatalog::fromFile(folder.path()).isEmpty());
        // A file without end is not read to its end.
        QVERIFY(MessageCatalog::fromFile("/dev/zero").isEmpty());
    }

    void translatesFromTheGivenFolder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(writeFile(cataloguePath(folder.path(), "fr"),
                          moFile({{"German", "Allemand (fixture)"}}, false)));
        // Losing the last NUL is enough to have the file refused. Its text differs from the
        // registry's "German", so the check below would notice if it were read all the same.
        QByteArray damaged = moFile({{"German", "Deutsch (fixture)"}}, false);
        damaged.chop(1);
        QVERIFY(writeFile(cataloguePath(folder.path(), "de"), damaged));
        // Only the translations come from the folder; the layouts are still the system's, or
        // "German" would not be known below.
        const XkbLayoutRegistry registry = XkbLayoutRegistry::load(folder.path());
        const XkbLayoutName german{"de", {}};

        QCOMPARE(registry.displayName(german, "fr"), "Allemand (fixture)");
        // The system's Spanish catalogue is not this folder's.
        QCOMPARE(registry.displayName(german, "es"), "German");
        QCOMPARE(registry.displayName(german, "de"), "German");
        // Each catalogue is read once.
        QVERIFY(writeFile(cataloguePath(folder.path(), "fr"),
                          moFile({{"German", "Allemand (rewritten)"}}, false)));
        // The rewritten file is whole and would give other words if it were read again, but the
        // same registry object keeps answering with those it had.
        QCOMPARE(registry.displayName(german, "fr"), "Allemand (fixture)");
    }
};

QTEST_MAIN(XkbLayoutRegistryTest)
#include "XkbLayoutRegistryTest.moc"
