#include "app/UnixSignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velquin;

class UnixSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void aTerminationRequestReachesTheEventLoop() {
        UnixSignals signals_;
        QSignalSpy requested(&signals_, &UnixSignals::terminationRequested);
        ::raise(SIGHUP);
        QVERIFY(requested.wait(5000));
    }

    void theInterruptedCodeKeepsItsErrno() {
        UnixSignals signals_;
        // With the event loop not running, the hand-over fills up until writing to it fails;
        // the code the signal interrupted must still find its own errno afterwards.
        for (int i = 0; i < 100'000; ++i)
            ::raise(SIGHUP);
        errno = EDOM;
        ::raise(SIGHUP);
        QCOMPARE(errno, EDOM);
    }

    void withoutAHandOverSignalsKeepTheirDefaultAction() {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // No descriptor left: the hand-over cannot be made.
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = 64;
            ::setrlimit(RLIMIT_NOFILE, &limit);
            while (::open("/dev/null", O_RDONLY) >= 0) {
            }
            {
                UnixSignals signals_;
                ::raise(SIGTERM);
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM,
                 "SIGTERM was swallowed instead of ending the program");
    }
};

QTEST_GUILESS_MAIN(UnixSignalsTest)
#include "UnixSignalsTest.moc"
