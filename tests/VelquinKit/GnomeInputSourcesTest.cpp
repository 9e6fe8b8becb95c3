// Which layout of GNOME Shell's keymap is in use, from GNOME's input-source settings: as the
// settings read, and through the real gsettings against a settings file of the test's own.

#include "gnome/GnomeInputSources.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

// The table rows pass the settings' text straight in, so they need no GNOME at all;
// readsGnomesSettings writes the same kind of text with gsettings and lets the function fetch it
// itself.
class GnomeInputSourcesTest : public QObject {
    Q_OBJECT

private slots:
    void activeLayout_data() {
        QTest::addColumn<QString>("sources");
        QTest::addColumn<QString>("mruSources");
        QTest::addColumn<int>("layout"); // -1: not known

        // An empty list has to carry its type in GVariant text, and this is how gsettings prints
        // one.
        const QString none = "@a(ss) []";
        QTest::newRow("one source") << "[('xkb', 'fr')]" << none << 0;
        QTest::newRow("never switched") << "[('xkb', 'us'), ('xkb', 'de')]" << none << 0;
        QTest::newRow("second in use") << "[('xkb', 'us'), ('xkb', 'de+nodeadkeys')]"
                                       << "[('xkb', 'de+nodeadkeys'), ('xkb', 'us')]" << 1;
        // The newest recent entry, 'fr', is not among the sources. The answer is then the first
        // source, 0, and not the next recent entry, 'de', which would give 1.
        QTest::newRow("stale recent source") << "[('xkb', 'us'), ('xkb', 'de')]"
                                             << "[('xkb', 'fr'), ('xkb', 'de')]" << 0;
        const QString five = "[('xkb', 'us'), ('xkb', 'fr'), ('xkb', 'de'), ('xkb', 'es'), "
                             "('xkb', 'it')]";
        // Layouts are counted in groups of three: 'es' is at index 3, and 3 - 3 = 0 in the second
        // group, just as 'it' at index 4 gives 1.
        QTest::newRow("fourth starts the next keymap") << five << "[('xkb', 'es')]" << 0;
        QTest::newRow("fifth") << five << "[('xkb', 'it')]" << 1;
        // The second 'us' is dropped before counting, so 'de' is at 1 and not at 2.
        QTest::newRow("a layout twice counts once")
            << "[('xkb', 'us'), ('xkb', 'us'), ('xkb', 'de')]"
            << "[('xkb', 'de')]" << 1;
        // One source that is not an xkb layout makes the answer unknown, even while 'us' is the
        // one in use.
        QTest::newRow("an input method among the sources") << "[('xkb', 'us'), ('ibus', 'anthy')]"
                                                           << "[('xkb', 'us')]" << -1;
        QTest::newRow("no sources") << none << none << -1;
        QTest::newRow("unreadable") << ""
                                    << "" << -1;
    }
    void activeLayout() {
        QFETCH(QString, sources);
        QFETCH(QString, mruSources);
        QFETCH(int, layout);
        const auto found = GnomeInputSources::activeLayout(sources, mruSources);
        QCOMPARE(found ? int(*found) : -1, layout);
    }

    void readsGnomesSettings() {
        // GNOME's schema, and a settings file of the test's own.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Both variables must be set before the first gsettings process starts, as it inherits
        // them. They keep the test's writes in a key file under the temporary directory, away from
        // the user's own settings.
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        const auto set = [](const QString& key, const QString& value) {
            QProcess process;
            process.start("gsettings", {"set", "org.gnome.desktop.input-sources", key, value});
            // A program that cannot start, takes over ten seconds or exits with an error gives
            // false.
            return process.waitForFinished(10000) && process.exitCode() == 0;
        };
        QVERIFY2(set("sources", "[('xkb', 'us'), ('xkb', 'fr')]"),
                 "gsettings refused GNOME's input sources");
        QVERIFY(set("mru-sources", "[('xkb', 'fr'), ('xkb', 'us')]"));
        QCOMPARE(GnomeInputSources::activeLayout(), std::optional<std::uint32_t>(1));
        QVERIFY(set("mru-sources", "[('xkb', 'us'), ('xkb', 'fr')]"));
        QCOMPARE(GnomeInputSources::activeLayout(), std::optional<std::uint32_t>(0));
        // Without the settings program, nothing is known.
        QCOMPARE(GnomeInputSources::activeLayout(home.filePath("no-gsettings")), std::nullopt);
    }
};

QTEST_MAIN(GnomeInputSourcesTest)
#include "GnomeInputSourcesTest.moc"
