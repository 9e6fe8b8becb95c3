#pragma once

// What the headless Wayland desktops of the tests share: a folder of their own with a runtime
// folder (XDG_RUNTIME_DIR), a session bus of their own (PrivateBus), and the environment their
// clients run in.

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace velquin::testing {

class HeadlessDesktop {
public:
    virtual ~HeadlessDesktop() = default;

    bool started() const { return started_; }
    QString failure() const { return failure_; }
    /// The end of the output of each program of the desktop.
    QString log() const {
        QString text;
        const QDir logs(dir_.filePath("logs"));
        for (const QString& name : logs.entryList({"*.log"}, QDir::Files, QDir::Time)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += "\n== " + name + " ==\n" + QString::fromUtf8(file.readAll().right(1500));
        }
        return text;
    }
    QString busAddress() const { return bus_->address(); }
    /// A connection of the test to the desktop's bus, by `name`.
    QDBusConnection bus(const QString& name = QStringLiteral("desktop-test-bus")) const {
        return bus_->connect(name);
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
        for (auto it = desktopVariables_.cbegin(); it != desktopVariables_.cend(); ++it)
            env.insert(it.key(), it.value());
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

protected:
    /// Makes the runtime folder, owned by `owner` when the tests run as root, and starts the bus;
    /// false (with the failure said) when either did not work.
    bool prepare(uid_t owner) {
        runtime_ = dir_.filePath("runtime");
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        if (geteuid() == 0 && owner != 0 &&
            chown(QFile::encodeName(runtime_).constData(), owner, owner) != 0) {
            failure_ = "cannot give the runtime folder away";
            return false;
        }
        bus_ = std::make_unique<PrivateBus>(dir_.path());
        if (!bus_->started()) {
            failure_ = bus_->failure();
            return false;
        }
        return true;
    }

    /// The environment of the compositor: the bare minimum, on the desktop's bus.
    QProcessEnvironment compositorEnvironment() const {
        QProcessEnvironment env;
        env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", runtime_);
        env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress());
        env.insert("LANGUAGE", "en");
        for (auto it = desktopVariables_.cbegin(); it != desktopVariables_.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    /// Starts `process` with its output in a log of its own.
    void startLogged(QProcess& process, const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& env) {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QDir().mkpath(dir_.filePath("logs"));
        process.setStandardOutputFile(
            dir_.filePath("logs/" + QFileInfo(program).fileName() + ".log"), QIODevice::Append);
        // Gone with the test, even one that aborts before its destructors run.
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process.start(program, arguments);
    }

    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    /// Starts the program that serves `name` (as its D-Bus service file says), in the desktop's
    /// environment, and waits for it to take the name.
    bool startService(QProcess& process, const QString& name) {
        QSettings service("/usr/share/dbus-1/services/" + name + ".service", QSettings::IniFormat);
        const QString program = service.value("D-BUS Service/Exec").toString();
        if (program.isEmpty()) {
            failure_ = name + " is not installed";
            return false;
        }
        // At home in the desktop's folder: the services keep their files there, not in the
        // user's.
        QProcessEnvironment env = environment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_DATA_HOME", dir_.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", dir_.filePath(".config"));
        env.insert("XDG_CACHE_HOME", dir_.filePath(".cache"));
        startLogged(process, program, {}, env);
        const QDBusConnection connection = bus();
        if (!QTest::qWaitFor(
                [&] { return connection.interface()->isServiceRegistered(name).value(); }, 20000)) {
            failure_ = name + " did not come up: " + log();
            return false;
        }
        return true;
    }

    /// The name of the Wayland socket, once the compositor made it.
    virtual QString socket() const = 0;
    QString find(const QString& pattern) const {
        const QStringList names = QDir(runtime_).entryList(
            {pattern}, QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
        return names.isEmpty() ? QString() : names.first();
    }

    QTemporaryDir dir_;
    QString runtime_;
    std::unique_ptr<PrivateBus> bus_;
    /// What the desktop sets for the applications of its session (XDG_CURRENT_DESKTOP...).
    QHash<QString, QString> desktopVariables_;
    bool started_ = false;
    QString failure_;
};

} // namespace velquin::testing
