#pragma once

// A headless sway (wlroots) desktop of the test's own, with a session bus of its own that the
// commands sway runs can reach too. sway refuses to run as root: under root it runs as nobody.

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace velquin::testing {

class HeadlessSway {
public:
    /// Starts sway with the lines of `configuration` added to a plain headless one.
    explicit HeadlessSway(const QString& configuration = {}) {
        // Others (sway, as nobody) go through the folder, but only its runtime folder is theirs.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
        runtime_ = dir_.filePath("runtime");
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        const bool root = geteuid() == 0;
        if (root && chown(QFile::encodeName(runtime_).constData(), nobody, nobody) != 0) {
            failure_ = "cannot give the runtime folder to nobody";
            return;
        }
        if (!startBus())
            return;

        QFile config(dir_.filePath("sway.conf"));
        if (!config.open(QIODevice::WriteOnly)) {
            failure_ = "cannot write sway's configuration";
            return;
        }
        config.write("xwayland disable\n"
                     "output HEADLESS-1 resolution 1280x800\n"
                     "default_border none\n" +
                     configuration.toUtf8() + "\n");
        config.close();
        QFile::setPermissions(config.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadOther);

        QProcessEnvironment env;
        env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", runtime_);
        env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress());
        env.insert("WLR_BACKENDS", "headless");
        env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        env.insert("WLR_RENDERER", "pixman");
        env.insert("LANGUAGE", "en");
        sway_.setProcessEnvironment(env);
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.setStandardOutputFile(dir_.filePath("sway.log"));
        const QStringList arguments{"-c", config.fileName()};
        if (root)
            sway_.start("setpriv",
                        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "sway"} +
                            arguments);
        else
            sway_.start("sway", arguments);
        if (!QTest::qWaitFor([&] { return !socket().isEmpty() && !ipcSocket().isEmpty(); },
                             20000)) {
            failure_ = "sway did not start: " + log();
            return;
        }
        started_ = true;
    }

    ~HeadlessSway() {
        sway_.terminate();
        if (!sway_.waitForFinished(5000))
            sway_.kill();
        bus_.terminate();
        bus_.waitForFinished(5000);
    }

    bool started() const { return started_; }
    QString failure() const { return failure_; }
    QString log() const {
        QFile file(dir_.filePath("sway.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000))
                                              : QString();
    }
    QString busAddress() const { return "unix:path=" + dir_.filePath("bus"); }
    QDBusConnection bus() const {
        return QDBusConnection::connectToBus(busAddress(), QStringLiteral("sway-test-bus"));
    }

    /// The environment of a client of this desktop: Wayland only, on the desktop's bus.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.insert("WAYLAND_DISPLAY", socket());
        env.insert("XDG_RUNTIME_DIR", runtime_);
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.insert("GDK_BACKEND", "wayland");
        env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress());
        return env;
    }

    /// Runs `program` in the desktop's environment and waits for it, at most 20 s.
    bool run(const QString& program, const QStringList& arguments,
             const QByteArray& input = {}) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!input.isNull()) {
            process.write(input);
            process.closeWriteChannel();
        }
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    /// The full path of the desktop's Wayland socket.
    QByteArray socketPath() const { return QFile::encodeName(runtime_ + "/" + socket()); }

private:
    static constexpr uid_t nobody = 65534;

    QString socket() const { return find("wayland-?"); }
    QString ipcSocket() const {
        const QString name = find("sway-ipc.*.sock");
        return name.isEmpty() ? QString() : runtime_ + "/" + name;
    }
    QString find(const QString& pattern) const {
        const QStringList names =
            QDir(runtime_).entryList({pattern}, QDir::System | QDir::Files, QDir::Name);
        return names.isEmpty() ? QString() : names.first();
    }

    bool startBus() {
        // The test runs' own bus configuration, open to nobody too (sway's commands).
        QFile config(dir_.filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly)) {
            failure_ = "cannot write the bus configuration";
            return false;
        }
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                     "busconfig.dtd\">\n<busconfig>\n  <type>session</type>\n  <listen>unix:path=" +
                     QFile::encodeName(dir_.filePath("bus")) +
                     "</listen>\n  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
                     "    <allow user=\"*\"/>\n"
                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                     "  </policy>\n</busconfig>\n");
        config.close();
        bus_.start("dbus-daemon",
                   {"--config-file=" + config.fileName(), "--nofork", "--nopidfile"});
        if (!QTest::qWaitFor([&] { return QFile::exists(dir_.filePath("bus")); }, 10000)) {
            failure_ = "dbus-daemon did not start";
            return false;
        }
        QFile::setPermissions(dir_.filePath("bus"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther);
        return true;
    }

    QTemporaryDir dir_;
    QString runtime_;
    QProcess bus_;
    QProcess sway_;
    bool started_ = false;
    QString failure_;
};

} // namespace velquin::testing
