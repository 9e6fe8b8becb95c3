#include "Notifier.h"
#include "AlertAnswer.h"
#include "FakeNotificationServer.h"
#include "Fakes.h"
#include "Localization.h"
#include "freedesktop/DBusNotificationCenter.h"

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
        QTRY_VERIFY(notifier.authorized());

        notifier.post("Text copied", "same text");
        notifier.post("Text copied", "same text");
        notifier.post("Typing stopped", "");
        QTRY_COMPARE(server.notifications.size(), 3);
        for (const auto& n : server.notifications) {
            QCOMPARE(n.appName, "Velquin");
            QCOMPARE(n.replacesId, 0u); // never replaces an earlier one
        }
        QCOMPARE(server.notifications[1].body, "same text");
        QCOMPARE(server.notifications[2].summary, "Typing stopped");
    }

    void bodiesShowAsWrittenWhereTheServerReadsMarkup() {
        fakes::FakeNotificationServer server({"body", "body-markup"});
        QVERIFY(server.start());
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        bool answered = false;
        center.requestAuthorization([&](bool) { answered = true; });
        QTRY_VERIFY(answered);
        QTest::qWait(100); // the capabilities answer follows the information answer
        center.deliver("Text copied", "<a href=\"http://x\">x</a> & <b>y</b>");
        QTRY_COMPARE(server.notifications.size(), 1);
        QCOMPARE(server.notifications[0].body,
                 "&lt;a href=&quot;http://x&quot;&gt;x&lt;/a&gt; &amp; &lt;b&gt;y&lt;/b&gt;");
    }

    void noServerMeansNotAuthorized() {
        DBusNotificationCenter center(QDBusConnection::sessionBus(), "Velquin", "icon", "app.id");
        std::optional<bool> answer;
        center.requestAuthorization([&](bool granted) { answer = granted; });
        QTRY_VERIFY(answer.has_value());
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
        QTRY_COMPARE(shown.buttons.size(), 2);
        QCOMPARE(shown.buttons, QStringList({text("alert.openSettings"), text("alert.cancel")}));
        QCOMPARE(shown.title, "Velquin cannot type");
        QCOMPARE(shown.message, "Log in to an X11 session.");
        QTRY_COMPARE(actions, runs ? 1 : 0);
        QTest::qWait(50);
        QCOMPARE(actions, runs ? 1 : 0);
    }

    void alertWithoutActionHasOneOkButton() {
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        fakes::ShownAlert shown;
        fakes::answerNextAlert(0, &shown);
        notifier.alert("Brindle is still running", "Quit it from its own menu.");
        QTRY_COMPARE(shown.buttons, QStringList({text("alert.ok")}));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(NotifierTest)
#include "NotifierTest.moc"
