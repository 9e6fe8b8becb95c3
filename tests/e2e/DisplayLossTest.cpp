// A real Velquin whose display goes away under it (the X server, the Wayland compositor): it
// says so and ends with the status its manual page gives, whatever Qt's platform plugin does.

#include "app/DisplayLoss.h"
#include "HeadlessSway.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XServers.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

// Each case starts a display server of its own, runs Velquin on it as a child process and waits
// for its D-Bus name before taking the server away. `expectTheWord` then judges how the process
// ended. The cases share only `dir_`, where each has its own subdirectory.
class DisplayLossTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A failed check returns from this helper alone, so the caller's later lines still run.
    // Standard error is read after the exit, when the message has been written, and the exit
    // status comes before the code, which means nothing after a crash.
    static void expectTheWord(QProcess& velquin, const char* display) {
        QVERIFY2(testing::awaitExit(velquin, 20000), "Velquin did not end");
        const QString said = QString::fromLocal8Bit(velquin.readAllStandardError());
        QCOMPARE(velquin.exitStatus(), QProcess::NormalExit);
        QVERIFY2(velquin.exitCode() == displayGoneStatus,
                 qPrintable(QString("status %1: %2").arg(velquin.exitCode()).arg(said)));
        QVERIFY2(said.contains(QString("velquin: %1 went away; Velquin quits.").arg(display)),
                 qPrintable(said));
    }

private slots:
    void theXServerEnds() {
        testing::ExtraXServer server;
        QVERIFY(server.started());
        QProcessEnvironment env = testing::velquinEnvironment(dir_.filePath("x11"));
        env.insert("DISPLAY", QString::fromLatin1(server.display()));
        env.insert("XDG_SESSION_TYPE", "x11");
        // An inherited value could put Velquin on the tester's own compositor, which outlives this
        // X server.
        env.remove("WAYLAND_DISPLAY");
        QProcess velquin;
        velquin.setProcessEnvironment(env);
        velquin.start(VELQUIN_BINARY, {});
        QVERIFY(velquin.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        WAIT_VERIFY2(bus->isServiceRegistered("app.velquin.Velquin"), "Velquin did not come up",
                     30000);
        server.stop();
        expectTheWord(velquin, "the X server");
        // The bus drops the name when the connection closes, which the test may see slightly after
        // the exit.
        WAIT_VERIFY(!bus->isServiceRegistered("app.velquin.Velquin"), 10000);
    }

    void theWaylandCompositorEnds() {
        testing::HeadlessSway sway;
        QVERIFY2(sway.started(), qPrintable(sway.failure()));
        QProcess velquin;
        velquin.setProcessEnvironment(
            testing::velquinEnvironment(dir_.filePath("wayland"), sway.environment()));
        velquin.start(VELQUIN_BINARY, {});
        QVERIFY(velquin.waitForStarted());
        WAIT_VERIFY2(sway.bus().interface()->isServiceRegistered("app.velquin.Velquin"),
                     "Velquin did not come up on the Wayland desktop", 30000);
        // sway may end before it answers.
        (void)sway.command("exit");
        expectTheWord(velquin, "the Wayland compositor");
    }
};

// Without a GUI application, the test itself needs no display and outlives the servers it ends.
QTEST_GUILESS_MAIN(DisplayLossTest)
#include "DisplayLossTest.moc"
