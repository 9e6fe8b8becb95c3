#pragma once

// A session bus of a test's own desktop (or its system bus, for a desktop that needs one), open to
// every user (a compositor that refuses root runs as nobody) and starting nothing by activation:
// whatever runs on it the test starts itself.

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>

namespace velquin::testing {

class PrivateBus {
public:
    enum class Type { session, system };

    /// Starts the bus with its socket and configuration in `folder`.
    explicit PrivateBus(const QString& folder, Type type = Type::session)
        : socket_(folder + (type == Type::session ? "/bus" : "/system-bus")) {
        QFile config(socket_ + ".conf");
        if (!config.open(QIODevice::WriteOnly)) {
            failure_ = "cannot write the bus configuration";
            return;
        }
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                     "busconfig.dtd\">\n<busconfig>\n  <type>" +
                     QByteArray(type == Type::session ? "session" : "system") +
                     "</type>\n  <listen>unix:path=" + QFile::encodeName(socket_) +
                     "</listen>\n  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
                     "    <allow user=\"*\"/>\n"
                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                     "  </policy>\n</busconfig>\n");
        config.close();
        start();
    }
    ~PrivateBus() { stop(); }

    /// Stops the bus: every connection to it ends.
    void stop() {
        process_.terminate();
        process_.waitForFinished(5000);
        QFile::remove(socket_);
        started_ = false;
    }
    /// Starts it again at the same address (a bus that restarts).
    bool restart() {
        stop();
        start();
        return started_;
    }

    bool started() const { return started_; }
    QString failure() const { return failure_; }
    QString address() const { return "unix:path=" + socket_; }
    /// A connection of the test's own, by `name` (one per bus: Qt hands out the connection
    /// already open under a name, even to a bus gone since).
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address(), name + '@' + socket_);
    }

private:
    void start() {
        // Gone with the test, even one that aborts before its destructors run.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start("dbus-daemon",
                       {"--config-file=" + socket_ + ".conf", "--nofork", "--nopidfile"});
        if (!QTest::qWaitFor([&] { return QFile::exists(socket_); }, 10000)) {
            failure_ = "dbus-daemon did not start";
            return;
        }
        QFile::setPermissions(socket_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther);
        started_ = true;
    }

    QString socket_;
    QProcess process_;
    bool started_ = false;
    QString failure_;
};

} // namespace velquin::testing
