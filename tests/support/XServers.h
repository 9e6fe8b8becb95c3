#pragma once

// Helpers for tests that work against real X servers.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

namespace velquin::testing {

/// Sets an environment variable for the life of the object (an empty value unsets it).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

/// A headless X server of the test's own, started with the given extra arguments: Xvfb, or
/// another X server that takes -displayfd (Xephyr, which shows as a window on $DISPLAY).
class ExtraXServer {
public:
    explicit ExtraXServer(const QStringList& extra = {},
                          const QString& server = QStringLiteral("Xvfb")) {
        displayFile_.open();
        const QString command = QStringLiteral("exec %1 -displayfd 3 -nolisten tcp %2 3>%3")
                                    .arg(server, extra.join(' '), displayFile_.fileName());
        process_.start("sh", {"-c", command});
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && display_.isEmpty()) {
            QThread::msleep(50);
            QFile file(displayFile_.fileName());
            if (file.open(QIODevice::ReadOnly))
                display_ = QString::fromLatin1(file.readAll()).trimmed();
        }
    }
    ~ExtraXServer() { stop(); }
    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }
    QByteArray display() const { return ":" + display_.toLatin1(); }
    bool started() const { return !display_.isEmpty(); }

private:
    QTemporaryFile displayFile_;
    QProcess process_;
    QString display_;
};

/// Runs a command to its end; true when it succeeded.
inline bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace velquin::testing
