/*
 * Takes the autostart entry of a made-up application through its states, on real .desktop files in
 * two temporary folders that stand for the user's and the system's XDG configuration. init()
 * points the environment at them and removes both before each test, so no test sees another's
 * files or the machine's own. The tests enable, disable or write entries by hand, then compare the
 * reported state with what is on disk. The quoting of Exec arguments is checked apart, without
 * files.
 */
#include "freedesktop/XdgAutostart.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class XdgAutostartTest : public QObject {
    Q_OBJECT

    QTemporaryDir userConfig_;
    QTemporaryDir systemConfig_;

    // A file that cannot be opened gives a null string, so the checks on its content fail without
    // any handling here.
    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString systemEntry() const { return systemConfig_.path() + "/autostart/test.App.desktop"; }

private slots:
    void init() {
        qputenv("XDG_CONFIG_HOME", userConfig_.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", systemConfig_.path().toUtf8());
        // The folders themselves go, not just their content, so the code under test must create
        // what it writes into. Qt calls init() before every data row too, so a row never meets the
        // entry of the one before.
        QDir(userConfig_.path()).removeRecursively();
        QDir(systemConfig_.path()).removeRecursively();
    }

    void registerWritesAnEntryAndUnregisterRemovesIt() {
        XdgAutostart items("test.App", "Test App", {"/opt/test app/bin/app"});
        QCOMPARE(items.state(), Autostart::State::off);
        QCOMPARE(items.disable(), std::nullopt); // nothing to remove is no failure

        QCOMPARE(items.enable(), std::nullopt);
        QCOMPARE(items.userEntryPath(), userConfig_.path() + "/autostart/test.App.desktop");
        const QString entry = read(items.userEntryPath());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nExec=\"/opt/test app/bin/app\"\n"));
        QVERIFY(entry.contains("\nName=Test App\n"));
        QCOMPARE(items.state(), Autostart::State::on);

        QCOMPARE(items.disable(), std::nullopt);
        QVERIFY(!QFile::exists(items.userEntryPath()));
        QCOMPARE(items.state(), Autostart::State::off);
    }

    void entriesSwitchedOffByTheUserReadAsNotRegistered_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Autostart::State>("status");
        QTest::newRow("plain") << "[Desktop Entry]\nExec=x\n" << Autostart::State::on;
        QTest::newRow("hidden") << "[Desktop Entry]\nExec=x\nHidden=true\n"
                                << Autostart::State::off;
        QTest::newRow("gnome disabled") << "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n"
                                        << Autostart::State::off;
        // Keys count only in the [Desktop Entry] group. Here Hidden=true belongs to an action, so
        // the entry stays on.
        QTest::newRow("hidden in another group")
            << "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n"
            << Autostart::State::on;
    }
    void entriesSwitchedOffByTheUserReadAsNotRegistered() {
        QFETCH(QString, body);
        QFETCH(Autostart::State, status);
        XdgAutostart items("test.App", "Test App", {"app"});
        // The autostart folder does not exist after init(), and QFile does not create folders.
        QDir().mkpath(QFileInfo(items.userEntryPath()).absolutePath());
        QFile file(items.userEntryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        file.close();
        QCOMPARE(items.state(), status);
    }

    void aSystemEntryIsSwitchedOffByAHiddenUserEntry() {
        QDir().mkpath(QFileInfo(systemEntry()).absolutePath());
        QFile system(systemEntry());
        QVERIFY(system.open(QIODevice::WriteOnly));
        system.write("[Desktop Entry]\nType=Application\nExec=app\n");
        system.close();

        XdgAutostart items("test.App", "Test App", {"app"});
        QCOMPARE(items.state(), Autostart::State::on);
        // The system's file must stay, so disabling writes a user entry with Hidden=true, which
        // takes precedence over the system entry of the same name.
        QCOMPARE(items.disable(), std::nullopt);
        QVERIFY(QFile::exists(systemEntry()));
        QVERIFY(read(items.userEntryPath()).contains("\nHidden=true\n"));
        QCOMPARE(items.state(), Autostart::State::off);
        QCOMPARE(items.enable(), std::nullopt);
        QCOMPARE(items.state(), Autostart::State::on);
    }

    void aFailureCarriesAReadableDescription() {
        // The autostart folder's place is taken by a file, so the entry cannot be written.
        QFile blocker(userConfig_.path() + "/autostart");
        // init() removed this folder, and blocker can only be opened once it is back.
        QDir().mkpath(userConfig_.path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        XdgAutostart items("test.App", "Test App", {"app"});
        const std::optional<AutostartError> error = items.enable();
        QVERIFY(error.has_value());
        QVERIFY2(error->description.contains(userConfig_.path() + "/autostart"),
                 qPrintable(error->description));
        QCOMPARE(items.state(), Autostart::State::off);
    }

    void execArgumentsAreQuoted_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/usr/bin/velquin"
                               << "/usr/bin/velquin";
        QTest::newRow("space") << "/opt/my apps/velquin"
                               << "\"/opt/my apps/velquin\"";
        // A single % would start a field code such as %u, so it is doubled.
        QTest::newRow("percent") << "/opt/100%/velquin"
                                 << "\"/opt/100%%/velquin\"";
        // Two escapings add up: quoting turns $ into \$, then the escaping of strings in desktop
        // files doubles that backslash, giving \\$ in the file. The quote is treated the same way.
        QTest::newRow("dollar and quote") << "/a$b\"c"
                                          << "\"/a\\\\$b\\\\\"c\"";
        // One backslash becomes two by quoting and four by string escaping; the C++ literal needs
        // eight to write them.
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        QTest::newRow("empty") << ""
                               << "\"\"";
    }
    void execArgumentsAreQuoted() {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(XdgAutostart::quoteExecArgument(argument), quoted);
    }
};

QTEST_GUILESS_MAIN(XdgAutostartTest)
#include "XdgAutostartTest.moc"
