#include "commands/Notifier.h"
#include "AlertAnswer.h"
#include "FakeNotificationServer.h"
#include "Fakes.h"
#include "WaitFor.h"
#include "freedesktop/DBusNotificationCenter.h"
#include "i18n/Localization.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace velquin;

class NotifierTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installInterfaceLanguage("en"); }

    void postsOnlyOnceAuthorized() {
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        notifier.post("Text copied", "hello");
        QVERIFY(center.delivered.isEmpty());
        notifier.setAuthorized(true);
        notifier.post("Text copied", "hello");
        notifier.post("Text copied", "hello");
        QCOMPARE(center.delivered.size(), 2);
        notifier.setAuthorized(false);
        notifier.post("Nothing to type", "");
        QCOMPARE(center.delivered.size(), 2);
    }

    void aServerThatAnswersAuthorizesAndReceivesEveryNotification() {
        fakes::FakeNotificationServer server;
        QVERIFY(server.start());
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        Notifier notifier(center);
        center.requestAuthorization([&](bool granted) { notifier.setAuthorized(granted); });
        WAIT_VERIFY(notifier.authorized(), 5000);

        notifier.post("Text copied", "same text");
        notifier.post("Text copied", "same text");
        notifier.post("Typing stopped", "");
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
        bool answered = false;
        center.requestAuthorization([&](bool) { answered = true; });
        WAIT_VERIFY(answered, 5000);
        center.deliver("Text copied", "<a href=\"http://x\">x</a> & <b>y</b>");
        WAIT_COMPARE(server.notifications.size(), 1, 5000);
        QCOMPARE(server.notifications[0].body, sent);
    }

    void noServerMeansNotAuthorized() {
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        std::optional<bool> answer;
        center.requestAuthorization([&](bool granted) { answer = granted; });
        WAIT_VERIFY(answer.has_value(), 5000);
        QCOMPARE(*answer, false);
    }

    void noBusMeansNotAuthorized() {
        DBusNotificationCenter center(QDBusConnection(QString()), "Velquin", "icon", "app.id");
        std::optional<bool> answer;
        center.requestAuthorization([&](bool granted) { answer = granted; });
        QCOMPARE(answer, std::optional<bool>(false));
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
        fakes::answerNextAlert(button, &shown);
        notifier.alert("Velquin cannot type", "Log in to an X11 session.", [&] { ++actions; });
        QVERIFY(shown.buttons.isEmpty()); // returns before the alert is shown
        WAIT_COMPARE(shown.buttons.size(), 2, 5000);
        QCOMPARE(shown.buttons, QStringList({text("alert.openSettings"), text("alert.cancel")}));
        QCOMPARE(shown.title, "Velquin cannot type");
        QCOMPARE(shown.message, "Log in to an X11 session.");
        // The action runs, if at all, right after the alert closes.
        WAIT_VERIFY(!QApplication::activeModalWidget(), 5000);
        QCOMPARE(actions, runs ? 1 : 0);
    }

    void alertWithoutActionHasOneOkButton() {
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        notifier.alert("Brindle is still running", "Quit it from its own menu.");
        WAIT_COMPARE(shown.buttons, QStringList({text("alert.ok")}), 5000);
        WAIT_VERIFY(!QApplication::activeModalWidget(), 5000);
    }
};

QTEST_MAIN(NotifierTest)
#include "NotifierTest.moc"
