// GNOME custom keybindings written and read back through the real gsettings, against a settings
// file of the test's own and the keys of GNOME's schema.

#include "gnome/GnomeCustomKeybindings.h"
#include "WaitFor.h"
#include "hotkeys/HotkeyManager.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

namespace {

/// Two combinations as a program registers them.
const Hotkey typeKeys{U'v', Modifier::control | Modifier::alt};
const Hotkey captureKeys{U'c', Modifier::control | Modifier::alt};

const HotkeyId typeId{1};
const HotkeyId captureId{2};
const QString mediaKeys = "org.gnome.settings-daemon.plugins.media-keys";

// Anything that is not typeId gets the capture entry, so the tests may register these two ids and
// no others. The first field becomes the last part of the entry's settings path, the second its
// name, and the third is appended to the program's path to form the command.
GnomeCustomKeybindings::Entry describe(HotkeyId id) {
    return id == typeId
               ? GnomeCustomKeybindings::Entry{"velquin-type-clipboard", "Velquin: Type Clipboard",
                                               "--type-clipboard"}
               : GnomeCustomKeybindings::Entry{"velquin-capture", "Velquin: Capture Text",
                                               "--capture"};
}

// Failure comes back as text starting with "failed: ", so a QCOMPARE on the result shows what
// gsettings complained of. A successful "set" prints nothing, which is why the callers compare it
// with an empty QString. The ten seconds bound a tool that hangs or cannot be started.
QString gsettings(const QStringList& arguments) {
    QProcess process;
    process.start("gsettings", arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return "failed: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// An entry has no fixed place in the schema, so the schema name is followed by a colon and the
// entry's path, which must end in a slash. The value comes back in GVariant text form: strings
// keep their quotes, as in '<Control><Alt>v'.
QString entry(const QString& key, const QString& name) {
    return gsettings({"get",
                      mediaKeys +
                          ".custom-keybinding:/org/gnome/settings-daemon/plugins/"
                          "media-keys/custom-keybindings/" +
                          key + "/",
                      name});
}

} // namespace

// The temporary directory holds both the compiled schemas and one settings folder per test run,
// and goes away with the test object.
class GnomeCustomKeybindingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Runs once, before the tests. The schemas are compiled into the temporary directory, which
    // leaves the source tree unwritten.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString schemas = dir_.filePath("schemas");
        QVERIFY(QDir().mkpath(schemas));
        QProcess compile;
        compile.start(
            "glib-compile-schemas",
            {"--targetdir=" + schemas, QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/gsettings")});
        QVERIFY(compile.waitForFinished(10000));
        QVERIFY2(compile.exitCode() == 0, compile.readAllStandardError().constData());
        // These variables are set in the test's own environment, from which the gsettings
        // processes started later inherit them.
        qputenv("GSETTINGS_SCHEMA_DIR", schemas.toUtf8());
        // The keyfile backend keeps settings in a file under XDG_CONFIG_HOME. The desktop running
        // the tests keeps its own settings, and init() can change user by changing one variable.
        qputenv("GSETTINGS_BACKEND", "keyfile");
    }
    void init() {
        // Each test starts from the settings of a user of its own.
        static int user = 0;
        // Qt Test calls init() before each data row too, so the rows of one test do not see each
        // other's bindings: the first gets config1, the next config2, and so on.
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QString("config%1").arg(++user)).toUtf8());
    }

    // The user's own keybindings stay; Velquin's are added once, whatever the path of its
    // program, and GNOME reads them back as written.
    void bindingsAreWrittenOnceBesideTheUsersOwn_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("command");
        QTest::newRow("installed") << "/usr/bin/velquin"
                                   << "/usr/bin/velquin --type-clipboard";
        // A path the shell would split is put in single quotes as a whole, and the arguments stay
        // outside them.
        QTest::newRow("a folder with a space") << "/home/ana/my builds/velquin"
                                               << "'/home/ana/my builds/velquin' --type-clipboard";
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote written, and the quoting opened again: o'neil becomes o'\''neil.
        QTest::newRow("a folder with a quote") << "/home/o'neil/velquin"
                                               << "'/home/o'\\''neil/velquin' --type-clipboard";
    }
    void bindingsAreWrittenOnceBesideTheUsersOwn() {
        QFETCH(QString, program);
        QFETCH(QString, command);
        const QString own = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
                            "custom0/";
        // The list already holds an entry of the user's, so a write that replaced the list instead
        // of adding to it would show below.
        QCOMPARE(gsettings({"set", mediaKeys, "custom-keybindings", "['" + own + "']"}), QString());

        GnomeCustomKeybindings bindings(program, describe);
        QMap<std::uint32_t, bool> bound;
        bindings.setBoundHandler([&](HotkeyId id, bool has) { bound[id.id] = has; });
        bindings.registerHotkey(typeKeys, typeId);
        bindings.registerHotkey(captureKeys, captureId);
        // Registering reports both ids at once, as unbound: nothing has been written to the
        // settings yet.
        QCOMPARE(bound, (QMap<std::uint32_t, bool>{{1, false}, {2, false}}));

        // The handler has been told of the change by the time this returns; no event loop runs
        // before the comparison.
        QVERIFY(bindings.writeUserBindings());
        QCOMPARE(bound, (QMap<std::uint32_t, bool>{{1, true}, {2, true}}));
        // The user's entry stays first and the new ones follow it. The text must match what
        // gsettings prints to the character, separators included.
        const QString listed =
            "['" + own +
            "', '/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
            "velquin-type-clipboard/', "
            "'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/velquin-capture/']";
        QCOMPARE(gsettings({"get", mediaKeys, "custom-keybindings"}), listed);
        QCOMPARE(entry("velquin-type-clipboard", "binding"), QString("'<Control><Alt>v'"));
        QCOMPARE(entry("velquin-capture", "binding"), QString("'<Control><Alt>c'"));
        QCOMPARE(entry("velquin-type-clipboard", "name"), QString("'Velquin: Type Clipboard'"));
        const QString written = entry("velquin-type-clipboard", "command");

        // Written again: nothing added.
        QVERIFY(bindings.writeUserBindings());
        QCOMPARE(gsettings({"get", mediaKeys, "custom-keybindings"}), listed);

        // A new Velquin reads what it wrote as bound.
        GnomeCustomKeybindings later(program, describe);
        QMap<std::uint32_t, bool> boundLater;
        later.setBoundHandler([&](HotkeyId id, bool has) { boundLater[id.id] = has; });
        later.registerHotkey(typeKeys, typeId);
        QCOMPARE(boundLater.value(1), true);
        // The command as written, and as GNOME splits it (as a shell would): the program first.
        QProcess split;
        // The value is still GVariant text with its own quoting. literal_eval removes that layer
        // and gives the command for the first line; shlex then splits it like a shell, and its
        // first word is the second line. For the o'neil row that word is /home/o'neil/velquin
        // again. Should Python fail, the lines are empty and the comparisons below fail.
        split.start("/usr/bin/python3", {"-c",
                                         "import ast,shlex,sys; c = ast.literal_eval(sys.argv[1]); "
                                         "print(c); print(shlex.split(c)[0])",
                                         written});
        QVERIFY(split.waitForFinished(10000));
        const QStringList lines = QString::fromUtf8(split.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.value(0), command);
        QCOMPARE(lines.value(1), program);
    }

    // Keys the user took away in GNOME Settings, or a command that runs another program: the
    // shortcut is not bound.
    void keysTakenAwayAreSaid_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no keys") << "binding"
                                 << "''";
        // The arguments are the right ones and only the program differs, so comparing the
        // arguments alone would not be enough to pass.
        QTest::newRow("another command") << "command"
                                         << "'/usr/bin/other --type-clipboard'";
    }
    // The order matters: the binding is written whole, then changed from outside, and the handler
    // is set last. Its first report therefore has to reflect the changed settings, not what was
    // written.
    void keysTakenAwayAreSaid() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        GnomeCustomKeybindings bindings("/usr/bin/velquin", describe);
        bindings.registerHotkey(typeKeys, typeId);
        QVERIFY(bindings.writeUserBindings());
        QCOMPARE(gsettings({"set",
                            mediaKeys + ".custom-keybinding:/org/gnome/settings-daemon/plugins/"
                                        "media-keys/custom-keybindings/velquin-type-clipboard/",
                            key, value}),
                 QString());
        // Empty until the handler is called, which tells "reported as unbound" from "not
        // reported". Setting the handler is itself enough to get the report for a shortcut
        // registered earlier.
        std::optional<bool> bound;
        bindings.setBoundHandler([&](HotkeyId, bool has) { bound = has; });
        QCOMPARE(bound, std::optional<bool>(false));
    }

    // Offered on GNOME Shell's session only.
    void offeredWhereGnomeShellRuns() {
        // Needs a session bus on which nobody owns org.gnome.Shell yet; run inside a GNOME
        // session, this first check would fail.
        QVERIFY(!GnomeCustomKeybindings::offered(QDBusConnection::sessionBus()));
        // A second connection of its own plays the part of the shell, so the name belongs to
        // another bus client than the one asking.
        QDBusConnection shell =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-gnome-shell");
        QVERIFY(shell.registerService("org.gnome.Shell"));
        QVERIFY(GnomeCustomKeybindings::offered(QDBusConnection::sessionBus()));
        shell.unregisterService("org.gnome.Shell");
        QDBusConnection::disconnectFromBus("fake-gnome-shell");
    }
};

QTEST_GUILESS_MAIN(GnomeCustomKeybindingsTest)
#include "GnomeCustomKeybindingsTest.moc"
