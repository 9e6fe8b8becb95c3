/*
 * Checks the way of a notification or alert from Notifier to whoever shows it. Some tests give
 * Notifier a fake center and look at what it delivered. The others run DBusNotificationCenter on
 * the session bus against a fake server that lives as long as the test function, so the tests that
 * want no server rely on nobody else owning the name. Over the bus the order is fixed: ask for
 * authorization, wait for the answer, then post. Alert tests arrange the click before they raise
 * the alert.
 */
#include "notifications/Notifier.h"
#include "AlertAnswer.h"
#include "FakeNotificationServer.h"
#include "Fakes.h"
#include "WaitFor.h"
#include "design/Alert.h"
#include "freedesktop/DBusNotificationCenter.h"
#include "i18n/Localization.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace velquin;

class NotifierTest : public QObject {
    Q_OBJECT
private slots:
    // The alert tests compare captions with text(), so one language is installed before the first
    // of them runs.
    void initTestCase() { installInterfaceLanguage("en"); }

    // A post made before authorization is dropped, not queued: of three "hello" posts only the two
    // made after setAuthorized(true) arrive. These two are identical, so repeats are not merged
    // either.
    void postsOnlyOnceAuthorized() {
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        notifier.post("Text copied", "hello");
        QVERIFY(center.delivered.isEmpty());
        notifier.setAuthorized(true);
        notifier.post("Text copied", "hello");
        notifier.post("Text copied", "hello");
        QCOMPARE(center.delivered.size(), 2);
        // Authorization can be withdrawn again, and the count then stays at 2.
        notifier.setAuthorized(false);
        notifier.post("Nothing to type", "");
        QCOMPARE(center.delivered.size(), 2);
    }

    void aServerThatAnswersAuthorizesAndReceivesEveryNotification() {
        fakes::FakeNotificationServer server;
        // The server must be up before authorization is requested, since it is its answer that
        // authorizes the notifier.
        QVERIFY(server.start());
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        Notifier notifier(center);
        center.requestAuthorization();
        WAIT_VERIFY(notifier.authorized(), 5000);

        notifier.post("Text copied", "same text");
        notifier.post("Text copied", "same text");
        notifier.post("Typing stopped", "");
        // Two of the three posts are equal and the third has an empty body, so a count of 3 shows
        // that neither is a reason to drop one.
        WAIT_COMPARE(server.notifications.size(), 3, 5000);
        for (const auto& n : server.notifications) {
            QCOMPARE(n.appName, "Velquin");
            QCOMPARE(n.replacesId, 0u); // never replaces an earlier one
        }
        QCOMPARE(server.notifications[1].body, "same text");
        QCOMPARE(server.notifications[2].summary, "Typing stopped");
    }

    void bodiesShowAsWritten_data() {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("sent");
        // A server that announces "body-markup" parses the body, so quotes, angle brackets and
        // ampersands must arrive as entities. Otherwise the text would turn into a link and bold
        // type.
        QTest::newRow("a server that reads markup gets it escaped")
            << QStringList{"body", "body-markup"}
            << "&lt;a href=&quot;http://x&quot;&gt;x&lt;/a&gt; &amp; &lt;b&gt;y&lt;/b&gt;";
        QTest::newRow("a server that shows bodies as they are gets them so")
            << QStringList{"body"} << "<a href=\"http://x\">x</a> & <b>y</b>";
    }
    void bodiesShowAsWritten() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, sent);
        fakes::FakeNotificationServer server(capabilities);
        QVERIFY(server.start());
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        // Connected before the request, so that the answer cannot be missed. The body's form
        // depends on what the server said it can do, hence the wait for that answer before
        // deliver().
        QSignalSpy answered(&center, &NotificationCenter::authorizationChanged);
        center.requestAuthorization();
        WAIT_COMPARE(answered.size(), 1, 5000);
        center.deliver("Text copied", "<a href=\"http://x\">x</a> & <b>y</b>");
        WAIT_COMPARE(server.notifications.size(), 1, 5000);
        QCOMPARE(server.notifications[0].body, sent);
    }

    void theTestBusStartsNothingByActivation() {
        // A notification daemon installed on this machine must never answer for the fake ones.
        const QDBusReply<QStringList> activatable =
            QDBusConnection::sessionBus().interface()->activatableServiceNames();
        // A failed call also yields an empty list, which would pass the check below without
        // proving anything.
        QVERIFY2(activatable.isValid(), qPrintable(activatable.error().message()));
        QStringList names = activatable.value();
        // The bus lists its own name among the activatable ones, so it is taken out before the
        // list is expected to be empty.
        names.removeAll("org.freedesktop.DBus");
        QVERIFY2(names.isEmpty(), qPrintable(names.join(", ")));
    }

    void noServerMeansNotAuthorized() {
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        QSignalSpy answers(&center, &NotificationCenter::authorizationChanged);
        center.requestAuthorization();
        // The absence of a server must be reported too: exactly one answer, carrying false.
        WAIT_COMPARE(answers.size(), 1, 5000);
        QCOMPARE(answers.first().first().toBool(), false);
    }

    void aServerThatComesLaterGetsTheNextNotification() {
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        Notifier notifier(center);
        QSignalSpy answers(&center, &NotificationCenter::authorizationChanged);
        center.requestAuthorization();
        // The refusal is awaited before the server starts, so the later authorization can only
        // come from the server's appearance.
        WAIT_COMPARE(answers.size(), 1, 5000);
        QVERIFY(!notifier.authorized());
        notifier.post("Dropped", "nobody shows it");

        // The desktop's notification daemon starts a while after Velquin.
        fakes::FakeNotificationServer server;
        QVERIFY(server.start());
        // Nothing asks a second time here: the center has to notice the new server by itself.
        WAIT_VERIFY(notifier.authorized(), 5000);
        notifier.post("Text copied", "hello");
        // One notification and not two: "Dropped" is not kept back and sent once a server is
        // there.
        WAIT_COMPARE(server.notifications.size(), 1, 5000);
        QCOMPARE(server.notifications[0].summary, "Text copied");
    }

    void noBusMeansNotAuthorized() {
        DBusNotificationCenter center(QDBusConnection(QString()), "Velquin", "icon", "app.id");
        QSignalSpy answers(&center, &NotificationCenter::authorizationChanged);
        center.requestAuthorization();
        // Compared without waiting, so the answer must have been given by the time
        // requestAuthorization() returns.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().first().toBool(), false);
        center.deliver("ignored", "without a bus"); // and no crash
    }

    void alertWithActionRunsItForTheFirstButtonOnly_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("runs");
        QTest::newRow("open settings") << 0 << true;
        QTest::newRow("cancel") << 1 << false;
    }
    void alertWithActionRunsItForTheFirstButtonOnly() {
        QFETCH(int, button);
        QFETCH(bool, runs);
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        int actions = 0;
        fakes::ShownAlert shown;
        // Arranged before the alert is raised. The index counts buttons from the left of
        // shown.buttons: 0 is open settings, 1 is cancel.
        fakes::answerNextAlert(button, &shown);
        // The action holds a reference to the local counter, so the test may not end before the
        // alert has closed.
        notifier.alert("Velquin cannot type", "Log in to an X11 session.", [&] { ++actions; });
        QVERIFY(shown.buttons.isEmpty()); // returns before the alert is shown
        WAIT_COMPARE(shown.buttons.size(), 2, 5000);
        QCOMPARE(shown.buttons, QStringList({text("alert.openSettings"), text("alert.cancel")}));
        QCOMPARE(shown.title, "Velquin cannot type");
        QCOMPARE(shown.message, "Log in to an X11 session.");
        // The action runs, if at all, right after the alert closes.
        WAIT_VERIFY(!QApplication::activeModalWidget(), 5000);
        // A counter rather than a flag, so an action that ran twice would fail as well.
        QCOMPARE(actions, runs ? 1 : 0);
    }

    void alertTextsShowAsWritten() {
        // An alert may carry outside text (a release's version, an error from the desktop).
        QMessageBox* box = alert::make("<b>2.0</b>", "<a href=\"https://x\">notes</a>");
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        // Counts the labels that were checked. Without it the loop would pass if no label held the
        // texts at all.
        int texts = 0;
        for (const QLabel* label : labels) {
            if (label->text().contains("<")) {
                ++texts;
                // With Qt's automatic format a label would take such a text for rich text and show
                // a bold "2.0" and a link.
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QCOMPARE(texts, 2);
        delete box;
    }

    void alertWithoutActionHasOneOkButton() {
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        notifier.alert("Brindle is still running", "Quit it from its own menu.");
        // The whole list is compared, so an extra cancel button would fail here.
        WAIT_COMPARE(shown.buttons, QStringList({text("alert.ok")}), 5000);
        WAIT_VERIFY(!QApplication::activeModalWidget(), 5000);
    }
};

// Alerts are widgets and need a QApplication, which this main creates.
QTEST_MAIN(NotifierTest)
#include "NotifierTest.moc"
