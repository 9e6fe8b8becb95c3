/*
 * Hands an address to an outside program run as its own process, or to Qt when that program is not
 * found. With a process, open() returns true once the start is asked for, and a failure after that
 * reaches notOpened_ through the process's signals. The processes are children of running_ and
 * delete themselves once they end or fail to start.
 */
#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace velquin {

DesktopUrlOpener::DesktopUrlOpener(std::function<void(const QUrl&)> notOpened, QString program)
    : notOpened_(std::move(notOpened)), program_(std::move(program)) {}

// Destroying running_ deletes its processes, and QProcess kills a program still running as it
// goes; while connected, that would count as a crash and call notOpened_.
DesktopUrlOpener::~DesktopUrlOpener() {
    // Openers ended with Velquin are not failures to tell.
    for (QProcess* process : running_.findChildren<QProcess*>())
        process->disconnect();
}

bool DesktopUrlOpener::open(const QUrl& url) {
    // An address refused here is told by the return value alone, without notOpened_.
    if (!url.isValid() || url.isEmpty())
        return false;
    const QString program = QStandardPaths::findExecutable(program_);
    if (program.isEmpty()) {
        const bool opened = QDesktopServices::openUrl(url);
        if (!opened && notOpened_)
            notOpened_(url);
        return opened;
    }
    auto* process = new QProcess(&running_);
    process->setProgram(program);
    // One argument, never read by a shell.
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto fail = [this, url] {
        if (notOpened_)
            notOpened_(url);
    };
    // A crash emits both errorOccurred and finished, so only a failed start, which never reaches
    // finished, is handled here; otherwise one crash would be told twice.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, fail](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         fail();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int code, QProcess::ExitStatus status) {
                         // Exit code 0 tells nobody; a crash or a code such as 3 calls notOpened_.
                         if (status != QProcess::NormalExit || code != 0)
                             fail();
                         process->deleteLater();
                     });
    process->start();
    return true;
}

} // namespace velquin
