/*
 * Checks how the interface language is chosen, what texts and key names each installed language
 * gives, and that the translation checker run by the build refuses faulty tables. The choice is
 * tested with plain lists, without installing anything. The tests of texts install a language
 * first, which stays in force for the process until the next one is installed. The checker runs as
 * a separate process over small sources and tables written to a temporary directory.
 */
#include "i18n/Localization.h"
#include "commands/Shortcuts.h"
#include "preferences/AppLanguage.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

// The helpers stand above "private slots" because Qt Test runs each private slot without a _data
// or other special name as a test.
class LocalizationTest : public QObject {
    Q_OBJECT

    static int runCheck(const QStringList& tsFiles, const QString& sources, QString* errors) {
        // Passes the sources directory first and the tables after it, and returns the checker's
        // exit code. *errors is replaced on each call, so it holds the messages of the latest run
        // only.
        QProcess check;
        check.start(VELQUIN_TRANSLATION_CHECK, QStringList{"--sources", sources} + tsFiles);
        // start() returns at once; the exit code and the complete error output are there only
        // after the process has ended.
        check.waitForFinished(30000);
        *errors = QString::fromUtf8(check.readAllStandardError());
        return check.exitCode();
    }

    // Returns void because QVERIFY leaves the function with a bare return. The directory must
    // exist already; the file is closed on return, so a checker started afterwards reads the full
    // content.
    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Wraps the messages in one context of a Qt TS document. They are inserted as raw XML, so a
    // caller has to escape special characters itself.
    static QByteArray table(const QByteArray& messages) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n"
               "<context><name>Velquin</name>\n" +
               messages + "</context></TS>\n";
    }

private slots:
    void choosesTheInterfaceLanguage_data() {
        QTest::addColumn<QStringList>("forced");
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("forced wins") << QStringList{"de"} << QStringList{"fr-FR", "fr"} << "de";
        QTest::newRow("forced region tag") << QStringList{"es-MX"} << QStringList{"en-US"} << "es";
        // A forced language without a translation does not end the search: "it" is passed over and
        // "fr-CA" from the desktop list gives "fr".
        QTest::newRow("forced unknown") << QStringList{"it"} << QStringList{"fr-CA"} << "fr";
        QTest::newRow("first desktop language")
            << QStringList{} << QStringList{"de-AT", "fr"} << "de";
        QTest::newRow("posix locale name") << QStringList{} << QStringList{"es_ES.UTF-8"} << "es";
        QTest::newRow("fifth language skipped")
            << QStringList{} << QStringList{"it-IT", "es"} << "es";
        // English is the fallback, both for lists without a match and for empty ones.
        QTest::newRow("none of ours") << QStringList{} << QStringList{"ja-JP", "C"} << "en";
        QTest::newRow("nothing") << QStringList{} << QStringList{} << "en";
    }
    void choosesTheInterfaceLanguage() {
        QFETCH(QStringList, forced);
        QFETCH(QStringList, desktop);
        QFETCH(QString, chosen);
        QCOMPARE(chooseInterfaceLanguage(forced, desktop), chosen);
    }

    // The keys as each language's desktops name them, from Qt's own translations.
    void keysAreNamedInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("caps");
        QTest::newRow("en") << "en" << QStringList{"Ctrl", "Alt", "V"};
        QTest::newRow("fr") << "fr" << QStringList{"Ctrl", "Alt", "V"};
        QTest::newRow("de") << "de" << QStringList{"Strg", "Alt", "V"};
        QTest::newRow("es") << "es" << QStringList{"Control", "Alt", "V"};
        // The rows share one process, so this one shows that going back to English leaves no
        // "Strg" or "Control" behind from the rows before.
        QTest::newRow("en after de") << "en" << QStringList{"Ctrl", "Alt", "V"};
    }
    void keysAreNamedInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, caps);
        QVERIFY(installInterfaceLanguage(language));
        QCOMPARE(Shortcuts::keyCaps(Shortcuts::Command::typeClipboard), caps);
        // The text is the caps joined with a plus sign, for example "Strg+Alt+V" in German.
        QCOMPARE(Shortcuts::keysText(Shortcuts::Command::typeClipboard), caps.join('+'));
    }

    void everyLanguageHasItsOwnTexts() {
        // A set keeps equal texts once, so its final size shows whether two languages share the
        // same text for quitting.
        QSet<QString> quitTexts;
        for (const QString& code : interfaceLanguages()) {
            QVERIFY2(installInterfaceLanguage(code), qPrintable(code));
            QCOMPARE(interfaceLanguage(), code);
            for (const char* key :
                 {"menu.type", "alert.ok", "settings.language.system", "notify.copied.title"}) {
                // Getting the key itself back counts as a missing text.
                QVERIFY2(text(key) != QLatin1String(key), key);
            }
            QVERIFY(text("about.version").arg("1.2.0", "42").contains("1.2.0"));
            QVERIFY(text("about.version").arg("1.2.0", "42").contains("42"));
            QVERIFY(text("updates.last").arg("yesterday").contains("yesterday"));
            // The first arg() puts the count label into the line, the second puts 3 into the
            // lowest placeholder left. The label must not contain a placeholder of its own, or the
            // 3 would land there and the label would no longer be found unchanged.
            const QString countLine = text("settings.capture.languages.countLine")
                                          .arg(text("settings.capture.languages.count"))
                                          .arg(qlonglong(3));
            QVERIFY(countLine.contains(text("settings.capture.languages.count")));
            QVERIFY(countLine.contains('3'));
            quitTexts.insert(text("menu.quit"));
            QCOMPARE(appLanguage::displayName(AppLanguage::system),
                     text("settings.language.system"));
        }
        // Four languages with four different texts; adding a language means raising this number.
        QCOMPARE(quitTexts.size(), 4);
        // The language names are the languages' own, whatever the interface language.
        QCOMPARE(appLanguage::displayName(AppLanguage::de), "Deutsch");
    }

    void theBuildRefusesIncompleteTables() {
        QTemporaryDir dir;
        const QString code = dir.filePath("code");
        QDir().mkpath(code);
        // These two ids are what every table below is measured against.
        write(code + "/Uses.cpp", "auto a = text(\"menu.type\"); auto b = text(\"menu.quit\");");
        const QByteArray complete = "<message id=\"menu.type\"><source>Type</source>"
                                    "<translation>Taper</translation></message>"
                                    "<message id=\"menu.quit\"><source>Quit %1</source>"
                                    "<translation>Quitter %1</translation></message>";
        write(dir.filePath("ok.ts"), table(complete));
        write(dir.filePath("missing.ts"),
              table("<message id=\"menu.type\"><source>Type</source><translation>Tippen"
                    "</translation></message>"));
        // Only menu.type is at fault here; menu.quit is complete and keeps its %1, so the refusal
        // has a single cause.
        write(dir.filePath("unfinished.ts"),
              table("<message id=\"menu.type\"><source>Type</source><translation "
                    "type=\"unfinished\"></translation></message>"
                    "<message id=\"menu.quit\"><source>Quit %1</source><translation>Salir %1"
                    "</translation></message>"));
        // "Beenden" drops the %1 of "Quit %1", which is the mismatch the checker has to report.
        write(dir.filePath("placeholder.ts"),
              table("<message id=\"menu.type\"><source>Type</source><translation>Tippen"
                    "</translation></message><message id=\"menu.quit\"><source>Quit %1"
                    "</source><translation>Beenden</translation></message>"));

        QString errors;
        QCOMPARE(runCheck({dir.filePath("ok.ts")}, code, &errors), 0);
        // ok.ts passed alone just before, so the failure has to come from the table added to it.
        QCOMPARE(runCheck({dir.filePath("ok.ts"), dir.filePath("missing.ts")}, code, &errors), 1);
        QVERIFY2(errors.contains("missing.ts: no text for menu.quit"), qPrintable(errors));
        QCOMPARE(runCheck({dir.filePath("ok.ts"), dir.filePath("unfinished.ts")}, code, &errors),
                 1);
        QVERIFY2(errors.contains("menu.type is empty or unfinished"), qPrintable(errors));
        QCOMPARE(runCheck({dir.filePath("placeholder.ts")}, code, &errors), 1);
        QVERIFY2(errors.contains("placeholders"), qPrintable(errors));

        // Stays last: the new source adds an id that ok.ts lacks, so from here on even the table
        // accepted at first is refused.
        write(code + "/More.cpp", "auto c = text(\"menu.unknown\");");
        QCOMPARE(runCheck({dir.filePath("ok.ts")}, code, &errors), 1);
        QVERIFY2(errors.contains("menu.unknown"), qPrintable(errors));
    }
};

QTEST_MAIN(LocalizationTest)
#include "LocalizationTest.moc"
