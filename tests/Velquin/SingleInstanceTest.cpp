/*
 * Starts real Velquin processes and judges them from outside: by exit code, by standard error and
 * by which process the session bus names as owner of the application's name. A small wrapper
 * starts a process, and ends it when the test leaves its scope, while the bus helpers turn
 * ownership and queueing into process ids that can be compared with it. Some tests reverse the
 * roles and claim the name in the test process itself, to see what a later launch sends. The name
 * is shared state on one bus, so a test begins once nobody owns it, and tests with a running
 * instance wait for its ownership before they go on.
 */
#include "app/SingleInstance.h"
#include "FakeNotificationServer.h"
#include "PrivateBus.h"
#include "WaitFor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace velquin;

namespace {

const QString appId = QStringLiteral("app.velquin.Velquin");

QDBusConnectionInterface* bus() {
    return QDBusConnection::sessionBus().interface();
}

/// The process that owns Velquin's name on the bus, or 0.
qint64 ownerPid() {
    // Asks first whether the name has an owner, so a free name gives a plain 0 and not an error
    // reply. No Velquin process can have the id 0, so it cannot be mistaken for an owner.
    if (!bus()->isServiceRegistered(appId))
        return 0;
    return bus()->servicePid(appId).value();
}

/// Whether the process `pid` waits in the queue for Velquin's name.
bool queuedForTheName(qint64 pid) {
    // Asks the bus daemon directly, by a hand-built call. An error reply counts as "not queued",
    // which lets a caller poll this while the process is still starting.
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "ListQueuedOwners");
    call << appId;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // The entries are unique connection names, not process ids, so the bus is asked for the
    // process behind an entry before comparing.
    for (const QString& owner : reply.arguments().first().toStringList()) {
        if (bus()->servicePid(owner).value() == pid)
            return true;
    }
    return false;
}

/// A real Velquin process.
class Velquin {
public:
    explicit Velquin(const QStringList& arguments = {},
                     const QList<QPair<QString, QString>>& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment) {
            // A null value removes the variable and an empty but non-null one sets it to nothing:
            // {"DISPLAY", QString()} leaves the child without DISPLAY even if the test run has
            // one.
            if (value.isNull())
                env.remove(name);
            else
                env.insert(name, value);
        }
        process.setProcessEnvironment(env);
        process.start(VELQUIN_BINARY, arguments);
        // Blocks until the process has started, at most ten seconds, because pid() gives 0 before
        // that.
        process.waitForStarted(10000);
    }
    // Asks the process to end, and kills it if it has not done so within ten seconds. This also
    // runs when a failed check leaves a test early, so that a leftover process does not keep the
    // name from the next test.
    ~Velquin() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
    /// Runs to its end; returns the exit code, or -1 when it did not end in time.
    int finish(int timeoutMs = 20000) {
        // The state is checked first because waitForFinished() returns false for a process that
        // has already ended. So finish() can be called again, or after a wait on running(), and
        // still gives the exit code.
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs))
            return -1;
        // A process ended by a signal it did not handle counts as a crash and gives -1, so a
        // result of 0 proves that it left by itself.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    qint64 pid() const { return process.processId(); }
    bool running() const { return process.state() == QProcess::Running; }

    QProcess process;
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. A process from the row before may still
    // be leaving the bus, and a launch made too early would hand over to it.
    void init() { WAIT_COMPARE(ownerPid(), 0, 15000); }

    void aSecondLaunchHandsOverAndLeaves_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QStringList{};
        QTest::newRow("settings") << QStringList{"--settings"};
    }
    void aSecondLaunchHandsOverAndLeaves() {
        QFETCH(QStringList, arguments);
        Velquin first;
        // Without this wait the second process could take the name first, and the roles would be
        // swapped.
        WAIT_COMPARE(ownerPid(), first.pid(), 20000);
        Velquin second(arguments);
        QCOMPARE(second.finish(), 0);
        QVERIFY(first.running());
        QCOMPARE(ownerPid(), first.pid());
    }

    // Here the test is the running instance, and sees exactly what a later launch asks of it.
    void aLaterLaunchPassesItsRequestOn_data() {
        QTest::addColumn<QStringList>("arguments");
        // A null action stands for a plain activation; the test then expects the other signal.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("plain") << QStringList{} << QString() << QStringList{};
        QTest::newRow("settings") << QStringList{"--settings"} << "settings" << QStringList{};
        QTest::newRow("type") << QStringList{"--type-clipboard"} << "type-clipboard"
                              << QStringList{};
        // The layout travels as the action's one parameter: "--layout de(nodeadkeys)" has to
        // arrive as the list {"de(nodeadkeys)"}.
        QTest::newRow("type for a layout")
            << QStringList{"--type-clipboard", "--layout", "de(nodeadkeys)"} << "type-clipboard"
            << QStringList{"de(nodeadkeys)"};
        QTest::newRow("capture") << QStringList{"--capture"} << "capture" << QStringList{};
        QTest::newRow("stop") << QStringList{"--stop"} << "stop" << QStringList{};
    }
    void aLaterLaunchPassesItsRequestOn() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, action);
        QFETCH(QStringList, parameters);
        SingleInstance running(QDBusConnection::sessionBus(), appId);
        running.setActions({"settings", "quit", "type-clipboard", "capture", "stop"});
        QCOMPARE(running.claim(), SingleInstance::Role::primary);
        // The spies are in place before the later process starts, so no request can slip past
        // them.
        QSignalSpy activations(&running, &SingleInstance::activateRequested);
        QSignalSpy actions(&running, &SingleInstance::actionRequested);

        // The test's bus connection outlives this function, so the name has to be given back by
        // hand. The guard does it on a failed check too; otherwise init() would wait in vain for a
        // free name.
        const auto release = qScopeGuard(
            [] { QDBusConnection::sessionBus().interface()->unregisterService(appId); });
        Velquin later(arguments);
        // Waits on running() and not in finish(), which would block this thread while the later
        // process needs an answer from it. The finish() below then merely reads the exit code.
        WAIT_VERIFY(!later.running(), 20000);
        QCOMPARE(later.finish(), 0);
        if (action.isEmpty()) {
            QCOMPARE(activations.count(), 1);
            QCOMPARE(actions.count(), 0);
        } else {
            // Exactly one of the two signals may come, and once: a request that carries an action
            // must not count as an activation as well.
            QCOMPARE(activations.count(), 0);
            QCOMPARE(actions.count(), 1);
            QCOMPARE(actions.first().first().toString(), action);
            QCOMPARE(actions.first().at(1).toStringList(), parameters);
        }
    }

    void aLayoutThisComputerLacksIsRefusedBeforeAnythingRuns() {
        SingleInstance running(QDBusConnection::sessionBus(), appId);
        running.setActions({"type-clipboard"});
        QCOMPARE(running.claim(), SingleInstance::Role::primary);
        QSignalSpy actions(&running, &SingleInstance::actionRequested);
        const auto release = qScopeGuard(
            [] { QDBusConnection::sessionBus().interface()->unregisterService(appId); });
        Velquin later({"--type-clipboard", "--layout", "zz(nothing)"});
        WAIT_VERIFY(!later.running(), 20000);
        // Exit code 2 and the message come from the later process. The running side accepts
        // "type-clipboard", so its empty spy shows that the request was never sent on.
        QCOMPARE(later.finish(), 2);
        const QString said = QString::fromLocal8Bit(later.process.readAllStandardError());
        QVERIFY2(said.contains("no keyboard layout \"zz(nothing)\""), qPrintable(said));
        QCOMPARE(actions.count(), 0);
    }

    void aRunningInstanceThatDoesNotAnswerIsReported() {
        // The name is taken, but nothing serves the application's interface.
        QVERIFY(QDBusConnection::sessionBus().registerService(appId));
        const auto release = qScopeGuard(
            [] { QDBusConnection::sessionBus().interface()->unregisterService(appId); });
        Velquin later({"--settings"});
        // The limit is longer than elsewhere: a D-Bus call that gets no reply ends by default
        // after 25 seconds, which 20000 would not cover.
        WAIT_VERIFY(!later.running(), 40000);
        QCOMPARE(later.finish(), 1);
        QVERIFY(QString::fromLocal8Bit(later.process.readAllStandardError())
                    .contains("did not answer"));
    }

    void quitEndsTheRunningInstance() {
        Velquin first;
        WAIT_COMPARE(ownerPid(), first.pid(), 20000);
        Velquin quit({"--quit"});
        // The asking process ends with 0 first, then the running one, also with 0, and then the
        // name becomes free.
        QCOMPARE(quit.finish(), 0);
        QCOMPARE(first.finish(), 0);
        WAIT_COMPARE(ownerPid(), 0, 5000);
    }

    void quitOrStopWithNothingRunningStartsNothing_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("quit") << "--quit";
        QTest::newRow("stop") << "--stop";
    }
    void quitOrStopWithNothingRunningStartsNothing() {
        QFETCH(QString, option);
        Velquin request({option});
        // Having nothing to quit or stop counts as success, and the request must not become the
        // running instance itself.
        QCOMPARE(request.finish(), 0);
        QCOMPARE(ownerPid(), 0);
    }

    void terminationIsAnOrderlyQuit() {
        Velquin first;
        WAIT_COMPARE(ownerPid(), first.pid(), 20000);
        ::kill(pid_t(first.pid()), SIGTERM);
        // Unhandled, SIGTERM would make finish() return -1; 0 shows that the signal led to a
        // normal exit.
        QCOMPARE(first.finish(), 0);
    }

    void aRelaunchedInstanceWaitsForThePreviousOne() {
        Velquin first;
        WAIT_COMPARE(ownerPid(), first.pid(), 20000);
        Velquin next({}, {{"VELQUIN_AWAIT_PREVIOUS", "1"}});
        // The signal below may be sent only once the new process stands in the queue. Sent
        // earlier, the name could be free before the new process asks for it, and no waiting would
        // be tested.
        WAIT_VERIFY(queuedForTheName(next.pid()), 20000);
        QVERIFY(next.running());
        QCOMPARE(ownerPid(), first.pid());
        ::kill(pid_t(first.pid()), SIGTERM);
        QCOMPARE(first.finish(), 0);
        WAIT_COMPARE(ownerPid(), next.pid(), 10000);
        QVERIFY(next.running());
    }

    // Whoever calls on the bus learns that a request was not taken, and nothing of it runs.
    void requestsNotTakenAreRefused_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("parameters");
        QTest::newRow("an unknown action") << "format-disk" << QVariantList();
        // A string is a valid kind of parameter here, as for a layout, so this row and the next
        // are about its content and number; the last row is about its type.
        QTest::newRow("a text to type") << "type-clipboard" << QVariantList{"hello, world"};
        QTest::newRow("two layouts") << "type-clipboard" << QVariantList{"fr", "de"};
        QTest::newRow("a number for quit") << "quit" << QVariantList{5};
        QTest::newRow("a text for quit") << "quit" << QVariantList{"now"};
        QTest::newRow("a layout that is not a text")
            << "type-clipboard" << QVariantList{QStringList{"fr"}};
    }
    void requestsNotTakenAreRefused() {
        QFETCH(QString, action);
        QFETCH(QVariantList, parameters);
        Velquin first;
        WAIT_COMPARE(ownerPid(), first.pid(), 20000);
        QVariantList variants;
        // ActivateAction takes the action's name, an array of variants and a map. Each parameter
        // is wrapped as one variant, so "a number for quit" sends an array with a single variant
        // holding 5.
        for (const QVariant& parameter : parameters)
            variants << QVariant::fromValue(QDBusVariant(parameter));
        QDBusMessage call = QDBusMessage::createMethodCall(
            appId, "/app/velquin/Velquin", "org.freedesktop.Application", "ActivateAction");
        call << action << variants << QVariantMap();
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
        // Still there, serving: a request it takes is answered with success.
        QDBusMessage settings = QDBusMessage::createMethodCall(
            appId, "/app/velquin/Velquin", "org.freedesktop.Application", "ActivateAction");
        settings << QString("about") << QVariantList() << QVariantMap();
        QCOMPARE(QDBusConnection::sessionBus().call(settings, QDBus::Block, 10000).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(first.running());
    }

    // Off the bus, Velquin would run on unseen (no name, no tray item, no notifications) and the
    // next launch would start a second one: it makes way for a new Velquin on the bus there is
    // now, or quits when none comes back.
    void aLostBusConnectionIsNeverLivedWith_data() {
        QTest::addColumn<bool>("busComesBack");
        QTest::newRow("the bus restarts") << true;
        QTest::newRow("the bus is gone") << false;
    }
    void aLostBusConnectionIsNeverLivedWith() {
        QFETCH(bool, busComesBack);
        QTemporaryDir dir;
        // Declared after the directory and before the process, so that on leaving, the process
        // ends first, then the bus, then the directory goes.
        testing::PrivateBus privateBus(dir.path());
        QVERIFY2(privateBus.started(), qPrintable(privateBus.failure()));
        // Does for the private bus what ownerPid() does for the test's own. It opens a new
        // connection for each question and drops it by name afterwards, because a connection kept
        // from before the restart would be dead.
        const auto owner = [&] {
            QDBusConnection connection = privateBus.connect("watch");
            const QDBusReply<uint> pid = connection.interface()->servicePid(appId);
            QDBusConnection::disconnectFromBus("watch@" + dir.path() + "/bus");
            return pid.isValid() ? qint64(pid.value()) : 0;
        };
        Velquin first({}, {{"DBUS_SESSION_BUS_ADDRESS", privateBus.address()}});
        WAIT_COMPARE(owner(), first.pid(), 20000);

        if (busComesBack) {
            QVERIFY(privateBus.restart());
            WAIT_VERIFY2(!first.running(),
                         qPrintable(QString::fromLocal8Bit(first.process.readAllStandardError())),
                         20000);
            QCOMPARE(first.finish(), 0);
            qint64 next = 0;
            // The assignment inside the condition keeps the id that ended the wait.
            WAIT_VERIFY((next = owner()) != 0, 20000);
            // The successor was not started by this test, so no Velquin object will end it. It is
            // signalled by the id found on the bus, and has to be off the bus before the private
            // bus goes away.
            QVERIFY(next != first.pid());
            ::kill(pid_t(next), SIGTERM);
            WAIT_COMPARE(owner(), 0, 10000);
        } else {
            privateBus.stop();
            WAIT_VERIFY2(!first.running(),
                         qPrintable(QString::fromLocal8Bit(first.process.readAllStandardError())),
                         30000);
            // The exit code tells the two endings apart: 0 after making way for a successor, 1
            // when the bus stays away.
            QCOMPARE(first.finish(), 1);
            const QString said = QString::fromLocal8Bit(first.process.readAllStandardError());
            QVERIFY2(said.contains("the session bus is gone"), qPrintable(said));
        }
    }

    void aLaunchedVelquinAsksForNotifications() {
        fakes::FakeNotificationServer server;
        // The server has to be on the bus before Velquin starts, so that the request at startup
        // finds it.
        QVERIFY(server.start());
        Velquin velquin;
        WAIT_COMPARE(ownerPid(), velquin.pid(), 20000);
        WAIT_COMPARE(server.informationRequests, 1, 10000);
    }

    void withoutADisplayVelquinSaysSo_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("message");
        QTest::newRow("unset") << QString() << "no graphical display";
        QTest::newRow("unreachable") << ":4242"
                                     << "cannot connect to the X display";
    }
    void withoutADisplayVelquinSaysSo() {
        QFETCH(QString, display);
        QFETCH(QString, message);
        // QT_QPA_PLATFORM is removed as well, since a platform set for the test run, such as
        // "offscreen", would let Velquin start without a display.
        Velquin velquin({}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", QString()}});
        QCOMPARE(velquin.finish(), 2);
        QVERIFY(QString::fromLocal8Bit(velquin.process.readAllStandardError()).contains(message));
        QCOMPARE(ownerPid(), 0);
    }

    void withoutASessionBusVelquinRunsAlone() {
        Velquin velquin({}, {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}});
        QString said;
        // Reading empties the buffer, so the pieces are added up: the message may arrive split
        // over two polls. It also serves as the sign that startup got this far, as there is no
        // name on a bus to wait for.
        WAIT_VERIFY((said += QString::fromLocal8Bit(velquin.process.readAllStandardError()))
                        .contains("no D-Bus session bus"),
                    20000);
        QVERIFY(velquin.running());
        // It goes on running alone, and leaves in order when asked to.
        ::kill(pid_t(velquin.pid()), SIGTERM);
        QCOMPARE(velquin.finish(), 0);
    }
};

// The test process needs an event loop for its child processes and D-Bus, but no display of its
// own.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
