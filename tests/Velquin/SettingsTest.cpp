/*
 * Runs Settings over real INI files in a temporary directory and checks both what it reads and
 * what it leaves on the disk. Most tests write exact bytes, build a store over them, call getters
 * or setters, and then compare a one-line summary, the raw file or a second QSettings over the
 * same path. The autostart and task bar fakes are shared by the stores and reset before each test,
 * while the file counter keeps running. Tests that need a full or read-only file system mount one,
 * which works only as root in a mount namespace of the process's own.
 */
#include "preferences/Settings.h"
#include "Fakes.h"
#include "app/Relaunch.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace velquin;

namespace {

/// Every property of a store, in one line, so that one table row states what a file reads as.
QString summary(const Settings& s) {
    // The order is speed, delay, text recognition languages, correction, task bar, interface
    // language. The expected strings in the tables depend on it. Launch at login and the typing
    // layouts are not part of the line and have tests of their own.
    return QStringList{
        typingSpeed::key(s.typingSpeed()),   typingDelay::key(s.typingDelay()),
        s.ocrLanguages().join(','),          s.ocrLanguageCorrection() ? "correct" : "raw",
        s.showInTaskbar() ? "dock" : "tray", appLanguage::key(s.appLanguage())}
        .join(' ');
}

// What an empty file reads as. Rows that differ in one field spell out the whole line, so a
// changed default has to be changed in them too.
const QString defaults = "normal oneSecond fr-FR,en-US correct tray system";

// A missing or unreadable file gives the same empty result as an empty one. Where the difference
// matters, the caller checks for existence as well.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as a failure, so a test does not go on with half a file.
bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

using SaveKind = settingsFile::SaveFailure::Kind;

} // namespace

// QFETCH needs the type as a metatype for the "kind" column. The macro has to stand outside any
// namespace and ahead of its first use.
Q_DECLARE_METATYPE(velquin::settingsFile::SaveFailure::Kind)

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Raised for each new file and never reset. QSettings shares its cached contents between
    // objects on the same path, so a name used twice could show one test the entries of another.
    int files_ = 0;
    // The stores work on these very objects: a test may change the fakes after building a store
    // and the store sees it. They are therefore reset by assignment and not replaced.
    fakes::FakeAutostart autostart_;
    fakes::FakeTaskbarPresence presence_;

    /// A store over a new file holding exactly `content`.
    std::unique_ptr<Settings> storeWith(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("settings-%1.conf").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(content);
        // Closing flushes the bytes. The store opens the path next and would otherwise find an
        // incomplete file.
        file.close();
        return std::make_unique<Settings>(std::make_unique<QSettings>(path, QSettings::IniFormat),
                                          autostart_, presence_);
    }

    // Reads the bytes from the disk and not through QSettings, so it shows what was really stored.
    static QByteArray fileOf(Settings& settings) {
        QFile file(settings.store().fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Mounts of the test's own stay in a namespace of its own, gone with the process (root
    /// only: a file system that refuses writes cannot be had otherwise).
    bool privateMounts_ = false;

private slots:
    void initTestCase() {
        // The order matters: only after unshare() does making the mounts private concern this
        // process alone. Private is needed because a new namespace may still share mount events
        // with the old one, and the test's mounts would then show up outside. If either step fails
        // the flag stays false and the tests that mount are skipped.
        if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
            privateMounts_ = true;
    }

    // Runs before each row of each test, so recorded calls and activations start from nothing.
    void init() {
        autostart_ = {};
        presence_ = {};
    }

    // A settings file that is a link is never written through: what the link leads to stays as it
    // was, and the settings go to a file of Velquin's own, with what the link led to kept.
    void aLinkIsReplacedNotWrittenThrough_data() {
        QTest::addColumn<QByteArray>("linked");
        QTest::addColumn<QString>("readsBefore");
        // No line here is a known setting, so the file reads as the defaults. It must still be
        // left byte for byte as it is.
        QTest::newRow("a file the user cares about")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\n")
            << "normal oneSecond fr-FR,en-US correct tray system";
        // Two values are set in the target and the other four fall back. The slow speed must later
        // turn up in the file that replaces the link.
        QTest::newRow("settings kept elsewhere")
            << QByteArray("[General]\ntypingSpeed=slow\nocrLanguages=de-DE\n")
            << "slow oneSecond de-DE correct tray system";
        // Empty content means that the target is never created, which leaves a dangling link.
        QTest::newRow("a link to nothing") << QByteArray() << defaults;
    }
    void aLinkIsReplacedNotWrittenThrough() {
        QFETCH(QByteArray, linked);
        QFETCH(QString, readsBefore);
        // The target, the link and the later copy share one number; the counter is raised only
        // here.
        const QString target = dir_.filePath(QStringLiteral("target-%1").arg(++files_));
        if (!linked.isEmpty())
            QVERIFY(writeFile(target, linked));
        const QString path = dir_.filePath(QStringLiteral("linked-%1.conf").arg(files_));
        QVERIFY(QFile::link(target, path));
        Settings settings(std::make_unique<QSettings>(path, QSettings::IniFormat), autostart_,
                          presence_);
        QCOMPARE(summary(settings), readsBefore); // read as it is
        // The first write. Up to here the link was only read through.
        settings.setTypingDelay(TypingDelay::threeSeconds);
        QCOMPARE(contentOf(target), linked);
        // contentOf() gives empty bytes for a missing file too, so only this check notices a
        // target newly created through a dangling link.
        QCOMPARE(QFileInfo::exists(target), !linked.isEmpty());
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(settings.saveFailure(), std::nullopt);
        // Read from the disk, not through the store's cache of the file.
        const QString copy = dir_.filePath(QStringLiteral("copy-%1.ini").arg(files_));
        QVERIFY(QFile::copy(path, copy));
        QSettings reopened(copy, QSettings::IniFormat);
        QCOMPARE(reopened.value("typingDelay").toString(), QString("threeSeconds"));
        // Only the row with settings in its target has something to carry over: the test changed
        // the delay alone, yet the speed must be in the new file as well.
        if (readsBefore != defaults)
            QCOMPARE(reopened.value("typingSpeed").toString(), QString("slow"));
    }

    // A change that cannot reach the file is said, with why, and saving again once it can
    // ends it.
    void aChangeThatCannotBeSavedIsSaid_data() {
        // The obstacle's text is more than a label: the test compares it to choose how to set the
        // obstacle up, so the words in both places must agree.
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<SaveKind>("kind");
        QTest::newRow("folder cannot be made") << "file in the way" << SaveKind::folderMissing;
        QTest::newRow("read-only folder") << "read-only folder" << SaveKind::folderReadOnly;
        QTest::newRow("read-only file") << "read-only file" << SaveKind::fileReadOnly;
        QTest::newRow("full disk") << "full disk" << SaveKind::diskFull;
    }
    void aChangeThatCannotBeSavedIsSaid() {
        QFETCH(QString, obstacle);
        QFETCH(SaveKind, kind);
        const bool root = geteuid() == 0;
        // A full disk needs a mount in any case. A read-only folder needs one only for root, whom
        // permission bits do not stop; another user gets the folder by way of setPermissions().
        const bool mounts = obstacle == "full disk" || (obstacle == "read-only folder" && root);
        // Without the private namespace these mounts would be made in the machine's own view of
        // its file systems.
        if (mounts && !privateMounts_)
            QSKIP("needs a file system of the test's own: run as root");
        if (obstacle == "read-only file" && root)
            QSKIP("root writes any file: run as another user");
        const QString base = dir_.filePath(QStringLiteral("obstacle-%1").arg(++files_));
        QVERIFY(QDir().mkpath(base));
        QString folder = base + "/velquin";
        // Undoes the obstacle. Each branch sets its own version, and the test calls it halfway
        // through, after the failure was seen.
        std::function<void()> remove;
        if (obstacle == "file in the way") {
            // A plain file takes the name the settings folder needs, so the folder cannot be
            // created.
            QVERIFY(writeFile(base + "/velquin", "not a folder"));
            remove = [=] { QFile::remove(base + "/velquin"); };
        } else if (mounts) {
            // The small size lets the disk be filled quickly: at most 16 blocks of 4096 bytes fit
            // into 64k.
            QVERIFY(mount("tmpfs", QFile::encodeName(base).constData(), "tmpfs", 0,
                          obstacle == "full disk" ? "size=64k" : "size=1m") == 0);
            // The folder and the settings file are made while there is still room and write
            // access, so that only the save under test can fail.
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(folder + "/velquin.conf", "[General]\ntypingSpeed=slow\n"));
            if (obstacle == "full disk") {
                QFile filler(base + "/filler");
                QVERIFY(filler.open(QIODevice::WriteOnly));
                const QByteArray block(4096, 'x');
                // Each block is flushed because QFile buffers: write() alone would report success
                // for bytes the full disk never took. The loop ends at the first block that does
                // not get through.
                while (filler.write(block) == block.size() && filler.flush()) {
                }
                remove = [=] { QFile::remove(base + "/filler"); };
            } else {
                // The same mount is switched to read-only now that the file is in it. Remounting
                // without the flag makes it writable again.
                QVERIFY(mount(nullptr, QFile::encodeName(base).constData(), nullptr,
                              MS_REMOUNT | MS_RDONLY, nullptr) == 0);
                remove = [=] {
                    mount(nullptr, QFile::encodeName(base).constData(), nullptr, MS_REMOUNT,
                          nullptr);
                };
            }
        } else {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(folder + "/velquin.conf", "[General]\ntypingSpeed=slow\n"));
            const QString locked =
                obstacle == "read-only folder" ? folder : folder + "/velquin.conf";
            // The former permissions are kept so that the obstacle can be lifted, and so that the
            // temporary directory can be deleted at the end.
            const auto permissions = QFile::permissions(locked);
            // The owner's execute bit lets a folder still be entered and its file be read. Without
            // the write bit no file can be created or replaced in it.
            QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            remove = [=] { QFile::setPermissions(locked, permissions); };
        }
        {
            // The store lives in a block of its own: it is gone before the file is read back and
            // the file system is detached.
            Settings settings(
                std::make_unique<QSettings>(folder + "/velquin.conf", QSettings::IniFormat),
                autostart_, presence_);
            QSignalSpy failed(&settings, &Settings::saveFailed);
            QSignalSpy state(&settings, &Settings::saveStateChanged);
            settings.setTypingSpeed(TypingSpeed::fast);
            // saveFailed tells of the failed attempt, saveStateChanged of the passage between
            // failing and saved. The latter therefore counts 1 here and 2 after the successful
            // save.
            QCOMPARE(failed.size(), 1);
            QVERIFY(settings.saveFailure());
            QCOMPARE(settings.saveFailure()->kind, kind);
            QVERIFY(!settingsFile::describe(*settings.saveFailure()).isEmpty());
            QCOMPARE(state.size(), 1);
            // The choice lasts in memory all the same.
            QCOMPARE(settings.typingSpeed(), TypingSpeed::fast);
            // Once the obstacle is gone, the next change is saved, and the warning ends.
            remove();
            // Only the delay is set, but the save must also bring the speed that failed to reach
            // the file earlier. The check of the saved bytes looks for both.
            settings.setTypingDelay(TypingDelay::threeSeconds);
            QCOMPARE(settings.saveFailure(), std::nullopt);
            QCOMPARE(state.size(), 2);
        }
        const QByteArray saved = contentOf(folder + "/velquin.conf");
        QVERIFY2(saved.contains("typingDelay=threeSeconds") && saved.contains("typingSpeed=fast"),
                 saved.constData());
        // Detached lazily, so that a file still open somewhere does not hold it back, and before
        // the temporary directory is removed.
        if (mounts)
            umount2(QFile::encodeName(base).constData(), MNT_DETACH);
    }

    // However many entries a file claims, reading it takes no longer than its bound.
    void storedListsAreBounded_data() {
        // The stated size and the rules really present are set against each other: the size alone
        // must neither create rules nor decide how long reading takes.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rules");
        QTest::newRow("the largest size")
            << QByteArray("[typingLayoutRules]\nsize=2147483647\n") << 0;
        QTest::newRow("a negative size") << QByteArray("[typingLayoutRules]\nsize=-1\n") << 0;
        // Nearly a hundred million entries are claimed and one exists, so one rule is read.
        QTest::newRow("a size far beyond its rules")
            << QByteArray("[typingLayoutRules]\nsize=99999999\n1\\windowClass=a\n"
                          "1\\layout=fr\n")
            << 1;
        // Here the claim is true and all rules are valid, so it is the limit itself that cuts the
        // list.
        QByteArray many = "[typingLayoutRules]\nsize=10000\n";
        for (int i = 1; i <= 10000; ++i)
            many += QByteArray::number(i) + "\\windowClass=app" + QByteArray::number(i) + "\n" +
                    QByteArray::number(i) + "\\layout=de\n";
        QTest::newRow("ten thousand valid rules") << many << Settings::maximumLayoutRules;
    }
    void storedListsAreBounded() {
        QFETCH(QByteArray, file);
        QFETCH(int, rules);
        auto settings = storeWith(file);
        QCOMPARE(settings->typingLayoutRules().size(), rules);
    }

    // Both lists hold 100000 entries, with a comma before each but the first. The forced languages
    // are read by a static function straight from the QSettings, so they need the limit
    // separately.
    void storedLanguageListsAreBounded() {
        QByteArray languages = "[General]\nocrLanguages=";
        QByteArray forced = "interfaceLanguages=";
        for (int i = 0; i < 100000; ++i) {
            languages += (i ? ", " : "") + QByteArray("de-DE");
            forced += (i ? ", " : "") + QByteArray("de");
        }
        auto settings = storeWith(languages + "\n" + forced + "\n");
        QCOMPARE(settings->ocrLanguages().size(), Settings::maximumLanguages);
        QCOMPARE(Settings::forcedLanguages(settings->store()).size(), Settings::maximumLanguages);
    }

    void readsEveryKeyWithItsFallback_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reads");

        // Puts a body under [General], the section in which QSettings keeps keys without a group.
        // Rows that need the file's exact bytes, such as the empty and the truncated one, do
        // without it.
        const auto row = [](const char* name, const QByteArray& body, const QString& reads) {
            QTest::newRow(name) << ("[General]\n" + body + "\n") << reads;
        };
        QTest::newRow("empty file") << QByteArray() << defaults;
        row("speed fast", "typingSpeed=fast", "fast oneSecond fr-FR,en-US correct tray system");
        row("speed slow", "typingSpeed=slow", "slow oneSecond fr-FR,en-US correct tray system");
        row("speed normal", "typingSpeed=normal", defaults);
        // Names are matched with their case: "Fast" is not "fast" and gives normal.
        row("speed capitalised", "typingSpeed=Fast", defaults);
        row("speed unknown", "typingSpeed=warp", defaults);
        row("speed number", "typingSpeed=3", defaults);
        // An unquoted comma makes QSettings return a list instead of a text. The first entry is
        // not picked out of it.
        row("speed list", "typingSpeed=fast, slow", defaults);
        // The letters are right but the value is a byte array, and that is not accepted as a text.
        row("speed bytes", "typingSpeed=@ByteArray(fast)", defaults);
        row("delay immediate", "typingDelay=immediate",
            "normal immediate fr-FR,en-US correct tray system");
        row("delay three", "typingDelay=threeSeconds",
            "normal threeSeconds fr-FR,en-US correct tray system");
        row("delay unknown", "typingDelay=2s", defaults);
        row("languages list", "ocrLanguages=de-DE, es-ES",
            "normal oneSecond de-DE,es-ES correct tray system");
        // Without a comma QSettings returns a plain text, which has to count as a list of one.
        row("languages one", "ocrLanguages=de-DE", "normal oneSecond de-DE correct tray system");
        // A list without entries would leave nothing to recognize, so it reads as the default
        // pair. The empty text in the next row does the same.
        row("languages empty list", "ocrLanguages=@Invalid()", defaults);
        row("languages empty text", "ocrLanguages=", defaults);
        row("languages number", "ocrLanguages=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", defaults);
        row("correction false", "ocrLanguageCorrection=false",
            "normal oneSecond fr-FR,en-US raw tray system");
        row("correction zero", "ocrLanguageCorrection=0",
            "normal oneSecond fr-FR,en-US raw tray system");
        row("correction true", "ocrLanguageCorrection=true", defaults);
        // Only an absent value falls back to true. A text that is there but says neither yes nor
        // no reads as false, though QVariant's own conversion would take "maybe" for true.
        row("correction garbage", "ocrLanguageCorrection=maybe",
            "normal oneSecond fr-FR,en-US raw tray system");
        row("dock true", "showInTaskbar=true", "normal oneSecond fr-FR,en-US correct dock system");
        row("dock one", "showInTaskbar=1", "normal oneSecond fr-FR,en-US correct dock system");
        // The same rule as for correction, but here false is also the default.
        row("dock garbage", "showInTaskbar=sometimes", defaults);
        row("language de", "appLanguage=de", "normal oneSecond fr-FR,en-US correct tray de");
        row("language italian", "appLanguage=it", defaults);
        row("language upper case", "appLanguage=FR", defaults);
        // All six keys hold a wrong type at once: each has to fall back by itself, without
        // spoiling the reading of the next.
        row("wrong types everywhere",
            "typingSpeed=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nQ\ntypingDelay=1, 2\n"
            "ocrLanguages=@ByteArray(\\0\\x1)\nocrLanguageCorrection=@Invalid()\n"
            "showInTaskbar=@Rect(1 2 3 4)\nappLanguage=@Size(1 2)",
            defaults);
        // The file breaks off inside the value and has no final newline. "sl" is no known speed,
        // so it reads as normal.
        QTest::newRow("truncated") << QByteArray("[General]\ntypingSpeed=sl") << defaults;
        QByteArray binary;
        // Fixed bytes instead of random ones, so a failure can be repeated. As 7919 is odd, each
        // run of 256 steps meets every byte value once: it starts 0, 239, 222.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 7919) % 256));
        QTest::newRow("binary") << binary << defaults;
    }
    void readsEveryKeyWithItsFallback() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reads);
        auto settings = storeWith(file);
        QCOMPARE(summary(*settings), reads);
        // Reading never writes.
        QCOMPARE(fileOf(*settings), file);
    }

    void readsTheLayoutOfTheReceivingWindow_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reads"); // empty: this computer's
        QTest::newRow("absent") << QByteArray() << QString();
        QTest::newRow("layout") << QByteArray("typingLayout=fr") << "fr";
        QTest::newRow("with variant")
            << QByteArray("typingLayout=de(nodeadkeys)") << "de(nodeadkeys)";
        QTest::newRow("empty") << QByteArray("typingLayout=") << QString();
        // Empty brackets make the whole name invalid; it is not read as plain "fr".
        QTest::newRow("empty variant") << QByteArray("typingLayout=fr()") << QString();
        QTest::newRow("a path") << QByteArray("typingLayout=../../tmp/x") << QString();
        // As with the speed, a comma yields a list, and a list names no layout.
        QTest::newRow("a list") << QByteArray("typingLayout=fr, de") << QString();
    }
    void readsTheLayoutOfTheReceivingWindow() {
        QFETCH(QByteArray, line);
        QFETCH(QString, reads);
        auto settings = storeWith("[General]\n" + line + "\n");
        const std::optional<XkbLayoutName> layout = settings->typingLayout();
        // No layout is shown as an empty text, so one column covers both outcomes.
        QCOMPARE(layout ? layout->toString() : QString(), reads);
    }

    // The section has the form of a QSettings array: entries numbered from 1, each with its
    // fields, and their count under "size".
    void readsTheWindowsWithALayoutOfTheirOwn_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("none") << QByteArray() << QStringList();
        QTest::newRow("in their order")
            << QByteArray("1\\windowClass=Xephyr\n1\\layout=fr\n"
                          "2\\windowClass=virt-manager\n2\\layout=de(neo)\nsize=2")
            << QStringList{"Xephyr=fr", "virt-manager=de(neo)"};
        // Entry 1 has an unclosed bracket, 2 no class, 3 only blanks for a class, and 5 a layout
        // that is not a text. Entry 4 alone remains, which shows that reading goes on past a bad
        // entry.
        QTest::newRow("malformed ones dropped, the rest kept")
            << QByteArray(
                   "1\\windowClass=Xephyr\n1\\layout=fr(\n"
                   "2\\layout=us\n"
                   "3\\windowClass=  \n3\\layout=us\n"
                   "4\\windowClass=Remmina\n4\\layout=ch\n"
                   "5\\windowClass=vncviewer\n5\\layout=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                   "size=5")
            << QStringList{"Remmina=ch"};
        // Classes are compared without regard to case, so "xephyr" repeats "Xephyr" and its "de"
        // is dropped.
        QTest::newRow("a class named twice: the first")
            << QByteArray("1\\windowClass=Xephyr\n1\\layout=fr\n"
                          "2\\windowClass=xephyr\n2\\layout=de\nsize=2")
            << QStringList{"Xephyr=fr"};
        // Entries 2 and 3 are counted but not there. They are passed over like malformed ones.
        QTest::newRow("fewer entries than said")
            << QByteArray("1\\windowClass=Xephyr\n1\\layout=fr\nsize=3")
            << QStringList{"Xephyr=fr"};
        QTest::newRow("an unknown field is ignored")
            << QByteArray("1\\windowClass=Xephyr\n1\\layout=fr\n1\\colour=red\nsize=1")
            << QStringList{"Xephyr=fr"};
    }
    void readsTheWindowsWithALayoutOfTheirOwn() {
        QFETCH(QByteArray, section);
        QFETCH(QStringList, reads);
        auto settings = storeWith("[typingLayoutRules]\n" + section + "\n");
        QStringList rules;
        for (const LayoutRule& rule : settings->typingLayoutRules())
            rules << rule.windowClass + "=" + rule.layout.toString();
        QCOMPARE(rules, reads);
    }

    void layoutRulesAreWrittenAndReadBackInOrder() {
        auto settings = storeWith({});
        QSignalSpy changes(settings.get(), &Settings::changed);
        // "virt-manager" stands first although "X" sorts before "v" by character code, so rules
        // that came back sorted would fail.
        const QList<LayoutRule> rules{{"virt-manager", {"de", "neo"}}, {"Xephyr", {"fr", {}}}};
        settings->setTypingLayoutRules(rules);
        settings->setTypingLayout(XkbLayoutName{"ch", {}});
        Settings again(
            std::make_unique<QSettings>(settings->store().fileName(), QSettings::IniFormat),
            autostart_, presence_);
        QCOMPARE(again.typingLayoutRules(), rules);
        QCOMPARE(again.typingLayout(), std::optional(XkbLayoutName{"ch", {}}));
        // A shorter list replaces a longer one: the former first rule must be gone, and the former
        // second one moves up to its place.
        settings->setTypingLayoutRules({rules.last()});
        settings->setTypingLayout(std::nullopt);
        QCOMPARE(settings->typingLayoutRules(), QList<LayoutRule>{rules.last()});
        QCOMPARE(settings->typingLayout(), std::nullopt);
        // Four setter calls, four signals: a whole list of rules is announced once, under the name
        // of its section, and not once per rule.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.first().first().toString(), QString("typingLayoutRules"));
    }

    void writesStoreTheStatedForms() {
        auto settings = storeWith({});
        settings->setTypingSpeed(TypingSpeed::slow);
        settings->setTypingDelay(TypingDelay::threeSeconds);
        settings->setOcrLanguages({"de-DE", "en-US"});
        settings->setOcrLanguageCorrection(false);
        settings->setShowInTaskbar(true);
        settings->setAppLanguage(AppLanguage::es);
        // The store reads its own values back first. The checks on the reopened file then show
        // that they are kept as names and not as numbers.
        QCOMPARE(summary(*settings), "slow threeSeconds de-DE,en-US raw dock es");

        // A new store over the same file, as at the next launch.
        QSettings reopened(settings->store().fileName(), QSettings::IniFormat);
        QCOMPARE(reopened.value("typingSpeed").toString(), "slow");
        QCOMPARE(reopened.value("typingDelay").toString(), "threeSeconds");
        QCOMPARE(reopened.value("ocrLanguages").toStringList(), QStringList({"de-DE", "en-US"}));
        QCOMPARE(reopened.value("appLanguage").toString(), "es");
        // Choosing a language stores two things: the choice itself and the list that forces it at
        // the next launch.
        QCOMPARE(Settings::forcedLanguages(reopened), QStringList({"es"}));
    }

    void everyWriteIsAnnouncedOnceItHappened() {
        auto settings = storeWith({});
        QStringList seen;
        // The slot runs inside the setter and reads the store at that moment. An announcement made
        // before the write would record the old value, for example "normal" in the first line.
        connect(settings.get(), &Settings::changed, this,
                [&](const QString& key) { seen << key + ": " + summary(*settings); });
        settings->setTypingSpeed(TypingSpeed::fast);
        settings->setTypingDelay(TypingDelay::immediate);
        settings->setOcrLanguages({"es-ES"});
        settings->setOcrLanguageCorrection(false);
        settings->setShowInTaskbar(true);
        settings->setAppLanguage(AppLanguage::de);
        // The summary has no field for this one, so its line equals the one before. What counts is
        // that the change is announced too.
        settings->setLaunchAtLogin(true);
        QCOMPARE(seen, QStringList({"typingSpeed: fast oneSecond fr-FR,en-US correct tray system",
                                    "typingDelay: fast immediate fr-FR,en-US correct tray system",
                                    "ocrLanguages: fast immediate es-ES correct tray system",
                                    "ocrLanguageCorrection: fast immediate es-ES raw tray system",
                                    "showInTaskbar: fast immediate es-ES raw dock system",
                                    "appLanguage: fast immediate es-ES raw dock de",
                                    "launchAtLogin: fast immediate es-ES raw dock de"}));
        QVERIFY(settings->launchAtLogin());
    }

    // Values earlier versions kept under another platform's names.
    void aValueUnderItsOldNameIsMovedOnce_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("oldKey");
        QTest::addColumn<QStringList>("forced");
        QTest::addColumn<bool>("taskbar");
        QTest::newRow("language, old name only")
            << QByteArray("[General]\nAppleLanguages=de\n") << "AppleLanguages"
            << QStringList({"de"}) << false;
        QTest::newRow("language, old list")
            << QByteArray("[General]\nAppleLanguages=es, fr\n") << "AppleLanguages"
            << QStringList({"es", "fr"}) << false;
        // When both names are present the old value is not merged in, but its key must still
        // disappear.
        QTest::newRow("language, both: the new name wins")
            << QByteArray("[General]\nAppleLanguages=de\ninterfaceLanguages=fr\n")
            << "AppleLanguages" << QStringList({"fr"}) << false;
        QTest::newRow("task bar, old name only")
            << QByteArray("[General]\nshowInDock=true\n") << "showInDock" << QStringList() << true;
        // The new name holds false and still wins over true under the old one: what decides is
        // whether the key is there, not its value.
        QTest::newRow("task bar, both: the new name wins")
            << QByteArray("[General]\nshowInDock=true\nshowInTaskbar=false\n") << "showInDock"
            << QStringList() << false;
    }
    void aValueUnderItsOldNameIsMovedOnce() {
        QFETCH(QByteArray, file);
        QFETCH(QString, oldKey);
        QFETCH(QStringList, forced);
        QFETCH(bool, taskbar);
        auto settings = storeWith(file);
        QCOMPARE(Settings::forcedLanguages(settings->store()), forced);
        QCOMPARE(settings->showInTaskbar(), taskbar);
        // Looks at the entries themselves: the old key must be gone from the settings and the
        // value stand under the new name, so that later launches have nothing left to move.
        QSettings reopened(settings->store().fileName(), QSettings::IniFormat);
        QVERIFY(!reopened.contains(oldKey));
        QCOMPARE(Settings::forcedLanguages(reopened), forced);
        // The language rows store no task bar value, so the false given as fallback is what they
        // compare.
        QCOMPARE(reopened.value("showInTaskbar", false).toBool(), taskbar);
    }

    void aRelaunchSaysWhetherTheNewVelquinStarted_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("started");
        // A program found on every Unix system that ends at once. The result thus speaks of the
        // start alone, not of a program that keeps running.
        QTest::newRow("started") << QStandardPaths::findExecutable("true") << true;
        // The program was moved away (an upgrade, a removed package) since Velquin started.
        QTest::newRow("moved away") << QString("/nonexistent/velquin") << false;
    }
    void aRelaunchSaysWhetherTheNewVelquinStarted() {
        QFETCH(QString, program);
        QFETCH(bool, started);
        QCOMPARE(relaunch(program), started);
    }

    void languageChoiceForcesTheNextLaunchOnly() {
        auto settings = storeWith({});
        settings->setAppLanguage(AppLanguage::de);
        QCOMPARE(settings->store().value("appLanguage").toString(), "de");
        QCOMPARE(Settings::forcedLanguages(settings->store()), QStringList({"de"}));
        // Going back to the system's language stores that choice but removes the forced list
        // altogether. A list left behind would go on forcing German at later launches.
        settings->setAppLanguage(AppLanguage::system);
        QCOMPARE(settings->store().value("appLanguage").toString(), "system");
        QVERIFY(!settings->store().contains("interfaceLanguages"));
    }

    // The setter stores what it was given and the getter supplies the defaults. The key stays in
    // the file even though it has no effect on reading.
    void anEmptyLanguageListStaysStoredButReadsAsTheDefaults() {
        auto settings = storeWith({});
        settings->setOcrLanguages({});
        QCOMPARE(settings->ocrLanguages(), OCROptions::defaultLanguages);
        QVERIFY(fileOf(*settings).contains("ocrLanguages="));
    }

    void removingCorrectionMakesItReadTrueAgain() {
        auto settings = storeWith({});
        settings->setOcrLanguageCorrection(false);
        QVERIFY(!settings->ocrLanguageCorrection());
        // Removed in the underlying QSettings, past the setter. The getter has to look there at
        // each call and may not rely on a value it remembers.
        settings->store().remove("ocrLanguageCorrection");
        QVERIFY(settings->ocrLanguageCorrection());
    }

    void writingKeepsEveryOtherKey() {
        // Holds a key Velquin does not know, a value of the wrong type, a language it does not
        // offer and a foreign section. None of them may be lost or corrected when another key is
        // written.
        auto settings = storeWith("[General]\nuserNote=keep me\ntypingDelay=@Size(1 2)\n"
                                  "appLanguage=it\n[Other]\nx=1\n");
        settings->setTypingSpeed(TypingSpeed::fast);
        QSettings reopened(settings->store().fileName(), QSettings::IniFormat);
        QCOMPARE(reopened.value("userNote").toString(), "keep me");
        // The value reads as "system" in the summary below, but in the file it stays as the user
        // left it.
        QCOMPARE(reopened.value("appLanguage").toString(), "it");
        QCOMPARE(reopened.value("Other/x").toString(), "1");
        QCOMPARE(reopened.value("typingSpeed").toString(), "fast");
        QCOMPARE(summary(*settings), "fast oneSecond fr-FR,en-US correct tray system");
    }

    void writingOverAnUnreadableFileLeavesAReadableOne() {
        QByteArray binary(2048, '\0');
        // Another fixed pattern that meets every byte value: 0, 31, 62 and so on, where the ninth
        // step wraps from 279 to 23.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 31) % 256);
        auto settings = storeWith(binary);
        settings->setTypingDelay(TypingDelay::threeSeconds);
        QSettings reopened(settings->store().fileName(), QSettings::IniFormat);
        QCOMPARE(reopened.status(), QSettings::NoError);
        QCOMPARE(reopened.value("typingDelay").toString(), "threeSeconds");
        // Written by replacing the file whole: no temporary file is left next to it.
        QCOMPARE(QDir(dir_.path()).entryList({"*.conf.*"}, QDir::Files), QStringList());
    }

    void dockVisibilityChangesOnlyWhenItDiffers() {
        auto settings = storeWith({});
        // False is already the value read from the empty file, so the task bar must not be
        // touched.
        settings->setShowInTaskbar(false);
        QVERIFY(presence_.presencesSet.isEmpty());
        settings->setShowInTaskbar(true);
        QCOMPARE(presence_.presencesSet, QList({TaskbarPresence::Presence::shown}));
        // Showing Velquin in the task bar also activates it, once. Setting the same value again
        // does neither, and hiding does not activate.
        QCOMPARE(presence_.activations, 1);
        settings->setShowInTaskbar(true);
        QCOMPARE(presence_.presencesSet.size(), 1);
        QCOMPARE(presence_.activations, 1);
        settings->setShowInTaskbar(false);
        QCOMPARE(presence_.presencesSet.last(), TaskbarPresence::Presence::hidden);
        QCOMPARE(presence_.activations, 1);
    }

    void launchAtLoginFollowsTheAutostartEntry_data() {
        QTest::addColumn<Autostart::State>("state");
        QTest::addColumn<bool>("reads");
        QTest::newRow("on") << Autostart::State::on << true;
        QTest::newRow("off") << Autostart::State::off << false;
        // When the entry's state cannot be told, the setting reads as off, so on is claimed only
        // where it is known.
        QTest::newRow("unreadable") << Autostart::State::unreadable << false;
    }
    void launchAtLoginFollowsTheAutostartEntry() {
        QFETCH(Autostart::State, state);
        QFETCH(bool, reads);
        auto settings = storeWith({});
        // Set after the store was built, so the getter has to ask for the state when called.
        autostart_.current = state;
        QCOMPARE(settings->launchAtLogin(), reads);
    }

    void launchAtLoginFailureReachesTheCaller() {
        auto settings = storeWith({});
        // An empty result means success. The setter passes the outcome back to its caller, so the
        // caller can show the reason for a failure.
        QCOMPARE(settings->setLaunchAtLogin(true), std::nullopt);
        QVERIFY(settings->launchAtLogin());
        QCOMPARE(settings->setLaunchAtLogin(false), std::nullopt);
        QCOMPARE(autostart_.calls, QStringList({"register", "unregister"}));

        // From here on the fake fails. The entry was taken out just before, so a failed attempt to
        // add it must leave the setting off.
        autostart_.failure = AutostartError{"autostart: Permission denied"};
        const auto error = settings->setLaunchAtLogin(true);
        QVERIFY(error.has_value());
        QCOMPARE(error->description, "autostart: Permission denied");
        QVERIFY(!settings->launchAtLogin());
        QVERIFY(!fileOf(*settings).contains("autostart")); // nothing stored
    }
};

// Nothing here shows a window, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
