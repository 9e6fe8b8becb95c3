// Velquin typing into a real window on the test run's X server, started by its real shortcut.

#include "FakeNotificationServer.h"
#include "ReceiverWindow.h"
#include "XServers.h"
#include "x11/Xcb.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <xcb/xtest.h>

using namespace velquin;

namespace {

constexpr xcb_keycode_t controlKey = 37, altKey = 64, escapeKey = 9, vKey = 55;

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// Where two texts part, for failure messages (the test's own corpus, not user text).
QString difference(const QString& typed, const QString& expected) {
    qsizetype at = 0;
    while (at < typed.size() && at < expected.size() && typed[at] == expected[at])
        ++at;
    return QStringLiteral(
               "%1 of %2 characters arrived; they differ from %3: \"%4\" instead of \"%5\"")
        .arg(typed.size())
        .arg(expected.size())
        .arg(at)
        .arg(typed.mid(at, 20), expected.mid(at, 20));
}

QString corpus() {
    return readFile(VELQUIN_SHARED_DIR "/typing/corpus.txt").replace("\r\n", "\n");
}

/// The window that receives the keys, holding the corpus on the clipboard.
class Receiver : public testing::ReceiverWindow {
public:
    explicit Receiver(const QString& out)
        : ReceiverWindow(out, {"--clipboard", VELQUIN_SHARED_DIR "/typing/corpus.txt"}) {}
};

} // namespace

class TypingEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    xcb::Connection x_;
    fakes::FakeNotificationServer notifications_;
    QProcess velquin_;

    void key(xcb_keycode_t code, bool press) { testing::fakeKey(x_.get(), code, press); }

    /// Ctrl+Alt+V as a person presses it: V comes up at once, Ctrl and Alt only after the
    /// typing wait has passed.
    void pressTypeShortcut() {
        key(controlKey, true);
        key(altKey, true);
        key(vKey, true);
        key(vKey, false);
        QTest::qWait(450);
        key(altKey, false);
        key(controlKey, false);
    }

    /// A new receiving window on `layout`, focused and ready, with no notification seen yet;
    /// none when it did not come up.
    std::unique_ptr<Receiver> newReceiver(const QString& layout, const QString& name) {
        if (!testing::run("setxkbmap", {"-layout", layout}))
            return nullptr;
        auto receiver = std::make_unique<Receiver>(dir_.filePath("typed-" + name + ".txt"));
        if (!receiver->ready())
            return nullptr;
        notifications_.notifications.clear();
        return receiver;
    }

    QStringList notificationTitles() const {
        QStringList titles;
        for (const auto& n : notifications_.notifications)
            titles << n.summary;
        return titles;
    }

private slots:
    void initTestCase() {
        x_ = xcb::connect();
        QVERIFY(x_);
        QVERIFY(notifications_.start());
        QVERIFY(testing::run("setxkbmap", {"-layout", "us"}));

        const QString config = dir_.filePath("config");
        QDir().mkpath(config + "/velquin");
        QFile settings(config + "/velquin/velquin.conf");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\ntypingSpeed=fast\n");
        settings.close();

        velquin_.setProcessEnvironment(testing::velquinEnvironment(config));
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered("app.velquin.Velquin"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(notifications_.informationRequests > 0, 10000);
    }

    void cleanupTestCase() {
        velquin_.terminate();
        velquin_.waitForFinished(10000);
        testing::run("setxkbmap", {"-layout", "us"});
    }

    void typesTheCorpusExactly_data() {
        QTest::addColumn<QString>("layout");
        for (const char* layout : {"us", "fr", "de", "es"})
            QTest::newRow(layout) << layout;
    }
    void typesTheCorpusExactly() {
        QFETCH(QString, layout);
        const auto receiver = newReceiver(layout, layout);
        QVERIFY(receiver);

        pressTypeShortcut();
        const QString expected = corpus();
        QTRY_VERIFY2_WITH_TIMEOUT(receiver->text() == expected,
                                  qPrintable(difference(receiver->text(), expected)), 60000);
        QTest::qWait(500);
        QCOMPARE(receiver->text(), expected);
        QVERIFY(notifications_.notifications.isEmpty()); // a completed run says nothing
    }

    void escapeStopsTheRun() {
        const auto receiver = newReceiver("us", "escape");
        QVERIFY(receiver);

        pressTypeShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(receiver->text().size() > 20, 30000);
        key(escapeKey, true);
        key(escapeKey, false);
        QTRY_COMPARE_WITH_TIMEOUT(notificationTitles(), QStringList({"Typing stopped"}), 20000);
        QTest::qWait(1000);
        const QString typed = receiver->text();
        QTest::qWait(1000);
        QCOMPARE(receiver->text(), typed); // nothing more arrives
        QVERIFY(typed.size() < corpus().size());
        QVERIFY(corpus().startsWith(typed));
    }

    void aSecondRequestWhileTypingIsRefused() {
        const auto receiver = newReceiver("us", "busy");
        QVERIFY(receiver);

        pressTypeShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(receiver->text().size() > 20, 30000);
        pressTypeShortcut();
        QTRY_COMPARE_WITH_TIMEOUT(notificationTitles(), QStringList({"Already typing"}), 20000);
        const QString expected = corpus();
        QTRY_VERIFY_WITH_TIMEOUT(receiver->text() == expected, 120000);
        QTest::qWait(1000);
        QCOMPARE(receiver->text(), expected); // typed once, not twice
    }
};

QTEST_GUILESS_MAIN(TypingEndToEndTest)
#include "TypingEndToEndTest.moc"
