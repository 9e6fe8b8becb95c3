/*
 * Checks that starting at login is switched by desktop entries on disk, using real files in two
 * temporary folders set as the user's and the system's configuration. Each test begins with both
 * emptied and builds the state it needs. Some tests go through registerApp() and unregisterApp()
 * and then look at the files, others write an entry by hand and ask for its status, and the
 * quoting of Exec arguments is checked without files.
 */
#include "freedesktop/AutostartLoginItems.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class AutostartLoginItemsTest : public QObject {
    Q_OBJECT

    QTemporaryDir userConfig_;
    QTemporaryDir systemConfig_;

    // A file that cannot be opened reads as empty text, so a missing entry fails the caller's
    // content check.
    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The file name has to match the "test.App" given to AutostartLoginItems, because a user entry
    // overrides a system entry of the same name.
    QString systemEntry() const { return systemConfig_.path() + "/autostart/test.App.desktop"; }

private slots:
    // Qt Test runs this before each data row too, so no row sees the entry of the one before. The
    // folders themselves are deleted, not just their contents, so a test that writes a file must
    // first create its path again.
    void init() {
        qputenv("XDG_CONFIG_HOME", userConfig_.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", systemConfig_.path().toUtf8());
        QDir(userConfig_.path()).removeRecursively();
        QDir(systemConfig_.path()).removeRecursively();
    }

    void registerWritesAnEntryAndUnregisterRemovesIt() {
        AutostartLoginItems items("test.App", "Test App", {"/opt/test app/bin/app"});
        QCOMPARE(items.status(), LoginItems::Status::notRegistered);
        QCOMPARE(items.unregisterApp(), std::nullopt); // nothing to remove is no failure

        QCOMPARE(items.registerApp(), std::nullopt);
        QCOMPARE(items.userEntryPath(), userConfig_.path() + "/autostart/test.App.desktop");
        const QString entry = read(items.userEntryPath());
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nExec=\"/opt/test app/bin/app\"\n"));
        QVERIFY(entry.contains("\nName=Test App\n"));
        QCOMPARE(items.status(), LoginItems::Status::enabled);

        QCOMPARE(items.unregisterApp(), std::nullopt);
        QVERIFY(!QFile::exists(items.userEntryPath()));
        QCOMPARE(items.status(), LoginItems::Status::notRegistered);
    }

    void entriesSwitchedOffByTheUserReadAsNotRegistered_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<LoginItems::Status>("status");
        QTest::newRow("plain") << "[Desktop Entry]\nExec=x\n" << LoginItems::Status::enabled;
        QTest::newRow("hidden") << "[Desktop Entry]\nExec=x\nHidden=true\n"
                                << LoginItems::Status::notRegistered;
        QTest::newRow("gnome disabled") << "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n"
                                        << LoginItems::Status::notRegistered;
        // Here Hidden belongs to the action's group, and only the keys under [Desktop Entry]
        // decide the status.
        QTest::newRow("hidden in another group")
            << "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n"
            << LoginItems::Status::enabled;
    }
    void entriesSwitchedOffByTheUserReadAsNotRegistered() {
        QFETCH(QString, body);
        QFETCH(LoginItems::Status, status);
        AutostartLoginItems items("test.App", "Test App", {"app"});
        QDir().mkpath(QFileInfo(items.userEntryPath()).absolutePath());
        QFile file(items.userEntryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        // Closing writes out the buffered text, which status() could otherwise miss when it reads
        // the file.
        file.close();
        QCOMPARE(items.status(), status);
    }

    // Unregistering leaves the system's file in place and masks it with a user entry, and
    // registering again has to undo that mask.
    void aSystemEntryIsSwitchedOffByAHiddenUserEntry() {
        QDir().mkpath(QFileInfo(systemEntry()).absolutePath());
        QFile system(systemEntry());
        QVERIFY(system.open(QIODevice::WriteOnly));
        system.write("[Desktop Entry]\nType=Application\nExec=app\n");
        system.close();

        AutostartLoginItems items("test.App", "Test App", {"app"});
        QCOMPARE(items.status(), LoginItems::Status::enabled);
        QCOMPARE(items.unregisterApp(), std::nullopt);
        QVERIFY(QFile::exists(systemEntry()));
        QVERIFY(read(items.userEntryPath()).contains("\nHidden=true\n"));
        QCOMPARE(items.status(), LoginItems::Status::notRegistered);
        QCOMPARE(items.registerApp(), std::nullopt);
        QCOMPARE(items.status(), LoginItems::Status::enabled);
    }

    void aFailureCarriesAReadableDescription() {
        // The autostart folder's place is taken by a file, so the entry cannot be written.
        QFile blocker(userConfig_.path() + "/autostart");
        // init() deleted this folder, and opening the blocker does not create its parent.
        QDir().mkpath(userConfig_.path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AutostartLoginItems items("test.App", "Test App", {"app"});
        const std::optional<LoginItemError> error = items.registerApp();
        QVERIFY(error.has_value());
        QVERIFY2(error->description.contains(userConfig_.path() + "/autostart"),
                 qPrintable(error->description));
        QCOMPARE(items.status(), LoginItems::Status::notRegistered);
    }

    void execArgumentsAreQuoted_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/usr/bin/velquin"
                               << "/usr/bin/velquin";
        QTest::newRow("space") << "/opt/my apps/velquin"
                               << "\"/opt/my apps/velquin\"";
        QTest::newRow("percent") << "/opt/100%/velquin"
                                 << "\"/opt/100%%/velquin\"";
        // Two escapings add up: inside the quotes $ becomes \$, then the desktop file's own string
        // rule doubles the backslash, giving \\$.
        QTest::newRow("dollar and quote") << "/a$b\"c"
                                          << "\"/a\\\\$b\\\\\"c\"";
        // By the same two steps one backslash becomes two, then four.
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        QTest::newRow("empty") << ""
                               << "\"\"";
    }
    void execArgumentsAreQuoted() {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(AutostartLoginItems::quoteExecArgument(argument), quoted);
    }
};

// Only files and strings are tested, so no display is needed.
QTEST_GUILESS_MAIN(AutostartLoginItemsTest)
#include "AutostartLoginItemsTest.moc"
