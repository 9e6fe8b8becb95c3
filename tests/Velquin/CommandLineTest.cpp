/*
 * Checks how arguments become a request, an action and its parameters, and what the built program
 * does with a recognition request. Most tests call CommandLine::parse directly, which returns an
 * error in its result rather than ending the process, so many argument lists can be tried in one
 * run. One test starts the real binary in a home of its own and compares its exit code and output.
 */
#include "app/CommandLine.h"

#include <QtTest>

using namespace velquin;
using Request = CommandLine::Request;

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // The arguments are given without the program's name, which parses() puts in front. The action
    // stays empty unless the request is to run something.
    void parses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("action");
        QTest::newRow("nothing") << QStringList{} << Request::run << "";
        QTest::newRow("settings") << QStringList{"--settings"} << Request::run << "settings";
        QTest::newRow("about") << QStringList{"--about"} << Request::run << "about";
        QTest::newRow("quit") << QStringList{"--quit"} << Request::run << "quit";
        QTest::newRow("stop") << QStringList{"--stop"} << Request::run << "stop";
        // One action at a time: two together are an error, even when both would end something.
        QTest::newRow("stop and quit") << QStringList{"--stop", "--quit"} << Request::error << "";
        QTest::newRow("help") << QStringList{"--help"} << Request::help << "";
        QTest::newRow("short help") << QStringList{"-h"} << Request::help << "";
        QTest::newRow("version") << QStringList{"--version"} << Request::version << "";
        QTest::newRow("unknown") << QStringList{"--frobnicate"} << Request::error << "";
        QTest::newRow("stray argument") << QStringList{"file.txt"} << Request::error << "";
        QTest::newRow("two actions") << QStringList{"--quit", "--settings"} << Request::error << "";
        QTest::newRow("capture") << QStringList{"--capture"} << Request::run << "capture";
        QTest::newRow("capture and type")
            << QStringList{"--capture", "--type-clipboard"} << Request::error << "";
        QTest::newRow("recognize")
            << QStringList{"--recognize", "a.png"} << Request::recognize << "";
        QTest::newRow("recognize nothing") << QStringList{"--recognize"} << Request::error << "";
        // --languages has a meaning just beside --recognize. Alone it is refused, not ignored, and
        // --layout is held to the same rule beside --type-clipboard.
        QTest::newRow("languages alone")
            << QStringList{"--languages", "fr-FR", "a.png"} << Request::error << "";
        QTest::newRow("type for a layout")
            << QStringList{"--type-clipboard", "--layout", "de(nodeadkeys)"} << Request::run
            << "type-clipboard";
        QTest::newRow("a layout alone") << QStringList{"--layout", "fr"} << Request::error << "";
        QTest::newRow("a layout with the capture")
            << QStringList{"--capture", "--layout", "fr"} << Request::error << "";
        // The value must have the form of a layout name, such as "de(nodeadkeys)"; a path does
        // not.
        QTest::newRow("a layout that is no name")
            << QStringList{"--type-clipboard", "--layout", "../../x"} << Request::error << "";
        QTest::newRow("a layout without its name")
            << QStringList{"--type-clipboard", "--layout"} << Request::error << "";
    }

    // The layout travels in parameters, beside the action, and the list is empty when no layout
    // was given.
    void theLayoutGoesWithTheTyping() {
        const CommandLine line =
            CommandLine::parse({"velquin", "--type-clipboard", "--layout", "fr(bepo)"});
        QCOMPARE(line.parameters, QStringList{"fr(bepo)"});
        QVERIFY(CommandLine::parse({"velquin", "--type-clipboard"}).parameters.isEmpty());
    }

    // The language list is split at commas, trimmed, and rid of empty parts, so "de-DE, en-US,"
    // gives two entries. File names are taken whole: "two b.jpg" stays one file.
    void recognizeTakesFilesAndLanguages() {
        const CommandLine line = CommandLine::parse(
            {"velquin", "--recognize", "--languages", "de-DE, en-US,", "one.png", "two b.jpg"});
        QCOMPARE(line.request, Request::recognize);
        QCOMPARE(line.files, (QStringList{"one.png", "two b.jpg"}));
        QCOMPARE(line.languages, (QStringList{"de-DE", "en-US"}));
        QVERIFY(CommandLine::parse({"velquin", "--recognize", "x.png"}).languages.isEmpty());
    }
    void parses() {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, action);
        const CommandLine line = CommandLine::parse(QStringList{"velquin"} + arguments);
        QCOMPARE(line.request, request);
        QCOMPARE(line.action, action);
        // An error text is there exactly when the request is an error.
        QCOMPARE(line.error.isEmpty(), request != Request::error);
    }

    // Languages asked for by name are read with or refused, never replaced by others.
    void recognizeRefusesLanguagesItCannotReadWith_data() {
        // The status is the exit code, and named is what the message must list, joined with a
        // comma and a space: "xx-XX,zz" becomes "xx-XX, zz".
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        QTest::newRow("none known") << "xx-XX,zz" << 2 << "xx-XX, zz";
        // One unknown language is enough to refuse the whole request, and the message leaves out
        // the known one.
        QTest::newRow("one known, one not") << "en-US,zz" << 2 << "zz";
        QTest::newRow("known") << "en-US" << 0 << "";
    }
    void recognizeRefusesLanguagesItCannotReadWith() {
        QFETCH(QString, languages);
        QFETCH(int, status);
        QFETCH(QString, named);
        // An empty home for the child process, so the settings of whoever runs the test neither
        // change the result nor get changed.
        QTemporaryDir home;
        QProcess velquin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        velquin.setProcessEnvironment(env);
        velquin.start(VELQUIN_BINARY,
                      {"--recognize", "--languages", languages,
                       QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/recognize-sample.png")});
        // Generous, since in the row that succeeds the child really reads an image.
        QVERIFY(velquin.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(velquin.readAllStandardError());
        QVERIFY2(velquin.exitCode() == status, qPrintable(said));
        if (status != 0) {
            // The space after the names marks the end of the list: for "en-US,zz" the message must
            // have "zz" alone between the fixed words and that space.
            QVERIFY2(said.contains("no recognition language " + named + " "), qPrintable(said));
            // A refused request leaves standard output empty, so a script that reads it does not
            // take the message for recognized text.
            QVERIFY(velquin.readAllStandardOutput().isEmpty());
        } else {
            QVERIFY(velquin.readAllStandardOutput().contains("Quarterly report 2026"));
        }
    }

    void helpNamesTheProgramAndItsOptions() {
        // The help comes back as text in the result, so it can be checked without capturing any
        // output.
        const QString help = CommandLine::parse({"velquin", "--help"}).helpText;
        QVERIFY(help.startsWith("Usage: velquin [options]"));
        for (const char* option : {"--settings", "--quit", "--stop", "--help", "--version",
                                   "--capture", "--recognize", "--languages", "--layout"})
            QVERIFY2(help.contains(option), option);
        QVERIFY(CommandLine::versionText().startsWith("velquin "));
    }
};

// Parsing needs no display, and the binary runs as a process of its own.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
