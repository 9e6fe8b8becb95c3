/*
 * Checks the guard that looks for a sibling program, warns the user about it once per run and, if
 * told to, asks it to quit and then looks whether it did. init() builds a new guard for each test
 * over a fake list of applications, a Notifier and a callback that plays the user. A test sets the
 * number of running siblings or launches one, then waits for the signals looked and verified,
 * since the guard acts after delays. Two tests go past the fakes: one shows the real alert, the
 * other watches a real name on the session bus.
 */
#include "coexistence/Coexistence.h"
#include "AlertAnswer.h"
#include "Fakes.h"
#include "WaitFor.h"
#include "app/SingleInstance.h"
#include "freedesktop/DBusRunningApplications.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/RunningApplications.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace velquin;

namespace {

const QString sibling = QString::fromLatin1(Coexistence::siblingId);

} // namespace

class CoexistenceTest : public QObject {
    Q_OBJECT

    fakes::FakeNotificationCenter center_;
    fakes::FakeRunningApplications applications_;
    std::unique_ptr<Notifier> notifier_;
    // Built from references to applications_ and *notifier_, so it is declared after them and
    // destroyed before them.
    std::unique_ptr<Coexistence> guard_;
    /// The user's answers to the warning, in order; each warning takes the next.
    QList<bool> answers_;
    int asked_ = 0;
    // In milliseconds, as the comparison with QElapsedTimer below shows; short, so that the tests
    // need not wait long.
    static constexpr Coexistence::Delays delays{60, 40, 150};

    // Needs notifier_ to exist already, as init() sees to.
    void makeGuard() {
        guard_ = std::make_unique<Coexistence>(
            applications_, *notifier_,
            [this](std::function<void(bool)> answer) {
                // Counting comes first, so the first warning reads index 0. Past the end of
                // answers_ the value is false, which means "continue": with {true}, a second
                // warning would get false.
                ++asked_;
                answer(answers_.value(asked_ - 1, false));
            },
            delays);
    }

private slots:
    void initTestCase() { installInterfaceLanguage("en"); }

    void init() {
        applications_ = {};
        answers_.clear();
        asked_ = 0;
        notifier_ = std::make_unique<Notifier>(center_);
        makeGuard();
    }

    // The zero straight after start() shows that the look is not made inside the call; the clock
    // then shows that the delay was kept.
    void alreadyRunningAtStartIsWarnedAboutAfterTheDelay() {
        applications_.running = 1;
        QElapsedTimer clock;
        clock.start();
        guard_->start();
        QCOMPARE(asked_, 0);
        WAIT_COMPARE(asked_, 1, 5000);
        QVERIFY2(clock.elapsed() >= delays.atStart, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(guard_->alerted());
        QCOMPARE(applications_.quitRequests, 0); // "continue" asks nothing of it
    }

    void aLaterLaunchIsWarnedAbout() {
        // The signal comes after a look whether or not it led to a warning, so waiting for it
        // gives the zero count below its meaning.
        QSignalSpy looked(guard_.get(), &Coexistence::looked);
        guard_->start();
        WAIT_COMPARE(looked.count(), 1, 5000);
        QCOMPARE(asked_, 0);
        QVERIFY(!guard_->alerted());
        applications_.launch();
        WAIT_COMPARE(looked.count(), 2, 5000);
        QCOMPARE(asked_, 1);
    }

    void quittingInTimeIsTheEnd() {
        applications_.running = 1;
        answers_ = {true};
        QSignalSpy verified(guard_.get(), &Coexistence::verified);
        guard_->start();
        WAIT_COMPARE(verified.count(), 1, 5000);
        QCOMPARE(applications_.quitRequests, 1);
        // Only Brindle is looked at, watched and asked to quit.
        QCOMPARE(applications_.ids.count(sibling), applications_.ids.size());
        // The argument tells whether the sibling is still running: false here, true in the next
        // test.
        QCOMPARE(verified.first().first().toBool(), false);
    }

    void ignoringTheRequestIsReported() {
        applications_.running = 1;
        applications_.quitsWhenAsked = false;
        answers_ = {true};
        fakes::ShownAlert shown;
        // Must be set up before the guard starts, because the alert comes up by itself once the
        // request is found to have failed.
        fakes::answerNextAlert(0, &shown);
        QSignalSpy verified(guard_.get(), &Coexistence::verified);
        guard_->start();
        WAIT_COMPARE(verified.count(), 1, 5000);
        QCOMPARE(verified.first().first().toBool(), true);
        WAIT_COMPARE(shown.title, text("coexist.failed.title"), 5000);
        QCOMPARE(shown.message, text("coexist.failed.message"));
        QCOMPARE(shown.buttons, QStringList({text("alert.ok")}));
        QCOMPARE(applications_.quitRequests, 1); // never retried
    }

    // One warning per run, whatever Brindle does afterwards.
    void continuingThenRelaunchingWarnsNoMore() {
        applications_.running = 1;
        QSignalSpy looked(guard_.get(), &Coexistence::looked);
        guard_->start();
        WAIT_COMPARE(asked_, 1, 5000);
        for (int i = 0; i < 3; ++i) {
            applications_.running = 0; // quits, and comes back
            applications_.launch();
        }
        // One look at the start and one for each of the three launches: 1 + 3 = 4.
        WAIT_COMPARE(looked.count(), 4, 5000);
        QCOMPARE(asked_, 1);
    }

    // The guard counts instances when it looks, not when it starts. A look that finds none does
    // not use up the one warning.
    void goneBeforeTheLookLeavesTheWarningForLater() {
        applications_.running = 1;
        QSignalSpy looked(guard_.get(), &Coexistence::looked);
        guard_->start();
        applications_.running = 0;
        WAIT_COMPARE(looked.count(), 1, 5000);
        QCOMPARE(asked_, 0);
        applications_.launch();
        WAIT_COMPARE(asked_, 1, 5000);
    }

    void theWarningOffersBothChoices_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("quit");
        QTest::newRow("quit Brindle") << 0 << true;
        QTest::newRow("continue") << 1 << false;
    }
    void theWarningOffersBothChoices() {
        QFETCH(int, button);
        QFETCH(bool, quit);
        fakes::ShownAlert shown;
        fakes::answerNextAlert(button, &shown);
        // Optional, so that a callback that was not called differs from one called with false. It
        // is compared without waiting, so the answer has to come before showAlert returns.
        std::optional<bool> answer;
        Coexistence::showAlert([&](bool chosen) { answer = chosen; });
        QCOMPARE(answer, std::optional<bool>(quit));
        QCOMPARE(shown.title, text("coexist.title"));
        QCOMPARE(shown.message, text("coexist.message"));
        QCOMPARE(shown.buttons, QStringList({text("coexist.quit"), text("coexist.continue")}));
    }

    // The real watch over a private session bus, with a small Brindle of the test's own on a
    // connection of its own.
    void brindleOnTheSessionBus() {
        QDBusConnection own = QDBusConnection::sessionBus();
        DBusRunningApplications applications(own);
        QCOMPARE(applications.instances(sibling), 0);
        int launches = 0;
        // Set up before claim(), so that the name's appearance on the bus is counted as a launch.
        applications.watchLaunches(sibling, [&] { ++launches; });

        QDBusConnection brindleBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, "brindle");
        // Declared before brindle, so the connection is closed after the object that uses it is
        // gone.
        const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus("brindle"); });
        SingleInstance brindle(brindleBus, sibling);
        brindle.setActions({"quit"});
        QStringList actions;
        // Giving up the name stands for quitting: the count of instances then falls to 0.
        connect(&brindle, &SingleInstance::actionRequested, this, [&](const QString& action) {
            actions << action;
            brindleBus.interface()->unregisterService(sibling);
        });
        QCOMPARE(brindle.claim(), SingleInstance::Role::primary);
        WAIT_COMPARE(launches, 1, 5000);
        QCOMPARE(applications.instances(sibling), 1);

        applications.requestQuit(sibling);
        WAIT_COMPARE(actions, QStringList({"quit"}), 5000);
        WAIT_COMPARE(applications.instances(sibling), 0, 5000);
    }
};

// A full application, not a guiless one, because alerts are shown.
QTEST_MAIN(CoexistenceTest)
#include "CoexistenceTest.moc"
