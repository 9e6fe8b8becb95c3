// A real Velquin's tray menu read and used through the menu libraries real panels use:
// libdbusmenu-glib (the panels of Xfce, MATE and Budgie, GNOME's AppIndicator extension), which
// clicks through groups of events, and libdbusmenu-qt (LXQt, KDE Plasma 5), which clicks through
// single events. Each lists the menu, opens the history, types an entry and opens About.

#include "DBusMenu.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XWindows.h"
#include "i18n/Localization.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

namespace {

/// A panel's menu library, driven through its command-line client; its output, once it ended.
struct Client {
    QString program;
    QStringList arguments;
};

Client clientOf(const QString& library) {
    if (library == "libdbusmenu-glib")
        return {"/usr/bin/python3", {VELQUIN_SOURCE_DIR "/tests/support/dbusmenu-glib-client.py"}};
#ifdef VELQUIN_DBUSMENU_QT_CLIENT
    return {VELQUIN_DBUSMENU_QT_CLIENT, {}};
#else
    return {};
#endif
}

} // namespace

class PanelMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fakes::FakeStatusNotifierWatcher watcher_;
    QProcess velquin_;
    xcb::Connection x_;

    QString itemService() const {
        for (const QString& item : watcher_.items) {
            const QString service = item.section('/', 0, 0);
            const QDBusReply<uint> pid =
                QDBusConnection::sessionBus().interface()->servicePid(service);
            if (pid.isValid() && pid.value() == uint(velquin_.processId()))
                return service;
        }
        return {};
    }

    /// Runs the library's client over Velquin's menu with `steps`; what it printed, or a line
    /// starting "error:".
    QStringList run(const QString& library, const QStringList& steps) {
        const Client client = clientOf(library);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(client.program,
                      client.arguments + QStringList{itemService(), "/StatusNotifierMenu"} + steps);
        // Velquin may ask this test for the clipboard meanwhile: the event loop keeps running.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
            process.kill();
            process.waitForFinished(5000);
            return {"error: the client did not finish within 30 s"};
        }
        QStringList lines =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
        if (process.exitCode() != 0 && !errors.isEmpty())
            lines << "error: " + errors;
        return lines;
    }

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        QVERIFY(watcher_.start());
        x_ = xcb::connect();
        QVERIFY(x_);
        QProcessEnvironment environment = testing::velquinEnvironment(dir_.filePath("config"));
        environment.insert("XDG_CURRENT_DESKTOP", "XFCE");
        velquin_.setProcessEnvironment(environment);
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, QStringList());
        QVERIFY(velquin_.waitForStarted());
        WAIT_VERIFY2(!itemService().isEmpty(), "Velquin's tray item did not come", 20000);
    }

    void cleanupTestCase() {
        velquin_.terminate();
        if (!testing::awaitExit(velquin_, 10000))
            velquin_.kill();
    }

    void aPanelsLibraryUsesTheMenu_data() {
        QTest::addColumn<QString>("library");
        QTest::newRow("libdbusmenu-glib") << "libdbusmenu-glib";
        QTest::newRow("libdbusmenu-qt") << "libdbusmenu-qt";
    }
    void aPanelsLibraryUsesTheMenu() {
        QFETCH(QString, library);
        if (clientOf(library).program.isEmpty())
            QSKIP("this release has no libdbusmenu-qt (scripts/deps.sh --test installs it where "
                  "it can)");
        // The menu as the panel shows it.
        QStringList topLevel;
        for (const QString& line : run(library, {"list"})) {
            if (!line.startsWith(' '))
                topLevel << line;
        }
        QCOMPARE(topLevel, QStringList({text("menu.header.ready"), "-", text("menu.type"),
                                        text("menu.stopTyping") + " (hidden)", text("menu.capture"),
                                        "-", text("menu.history"), "-", text("menu.settings"),
                                        text("menu.updates") + " (hidden)", text("menu.about"), "-",
                                        text("menu.quit")}));

        // A text copied shows in the history the panel opens, and choosing it types it.
        const QString copied = "typed from the " + library + " menu";
        QGuiApplication::clipboard()->setText(copied);
        const QString history = text("menu.history");
        WAIT_VERIFY2(run(library, {"open", history, "list"}).contains("  " + copied),
                     "the copy did not reach the history the panel reads", 20000);
        testing::ReceiverWindow receiver(dir_.filePath(library + ".txt"), {});
        QVERIFY(receiver.ready());
        QCOMPARE(run(library, {"open", history, "click", history + "/" + copied}),
                 QStringList({"opened", "clicked"}));
        WAIT_VERIFY2(receiver.text() == copied,
                     qPrintable(testing::textDifference(receiver.text(), copied)), 30000);

        // About opens.
        const QString about = text("menu.about");
        QVERIFY(!testing::windowShown(x_.get(), about));
        QCOMPARE(run(library, {"click", text("menu.about")}), QStringList({"clicked"}));
        WAIT_VERIFY2(testing::windowShown(x_.get(), about), "About did not open", 20000);
        // Closed again for the next library.
        QCOMPARE(QProcess::execute(
                     "xdotool", {"search", "--name", "^" + about + "$", "windowfocus", "--sync"}),
                 0);
        QCOMPARE(QProcess::execute("xdotool", {"key", "Escape"}), 0);
        WAIT_VERIFY2(!testing::windowShown(x_.get(), about), "About did not close", 10000);
    }
};

QTEST_MAIN(PanelMenuTest)
#include "PanelMenuTest.moc"
