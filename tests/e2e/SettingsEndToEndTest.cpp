// The settings window of a real Velquin, used through the desktop's accessibility bus as a
// person with a screen reader would: choosing another language and relaunching ends with one
// running Velquin that speaks it.

#include "AccessibilityBus.h"
#include "AccessibleTree.h"
#include "FakeNotificationServer.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <csignal>

using namespace velquin;
using testing::AccessibleNode;
using testing::AccessibleTree;

namespace {

const QString appId = QStringLiteral("app.velquin.Velquin");
// Key codes of the X server's standard keyboard.
constexpr xcb_keycode_t downKey = 116, returnKey = 36;

qint64 ownerPid() {
    auto* bus = QDBusConnection::sessionBus().interface();
    return bus->isServiceRegistered(appId) ? qint64(bus->servicePid(appId).value()) : 0;
}

/// A text of Velquin's in a language, from its compiled table.
QString textIn(const QString& language, const char* key) {
    QTranslator table;
    if (!table.load(QStringLiteral(VELQUIN_BUILD_DATA "/translations/velquin_%1.qm").arg(language)))
        return {};
    return table.translate(nullptr, key);
}

} // namespace

/// Follows keyboard focus through the accessibility bus's events, as a screen reader does.
class FocusWatch : public QObject {
    Q_OBJECT

public:
    bool start() {
        const QDBusMessage address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                           "GetAddress"),
            QDBus::Block, 5000);
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
            return false;
        bus_ = QDBusConnection::connectToBus(address.arguments().first().toString(),
                                             QStringLiteral("focus-watch"));
        if (!bus_.isConnected() ||
            !bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "StateChanged", this,
                          SLOT(stateChanged(QDBusMessage))))
            return false;
        // Applications send object events only once someone has asked the registry for them.
        QDBusMessage subscribe =
            QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                           "org.a11y.atspi.Registry", "RegisterEvent");
        subscribe << QStringLiteral("object:");
        const QDBusMessage reply = bus_.call(subscribe, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            qWarning() << "RegisterEvent:" << reply.errorMessage();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    /// The element that took focus last, as it reads now.
    std::optional<AccessibleNode> focused() const {
        if (service_.isEmpty())
            return std::nullopt;
        return AccessibleTree::node(service_, path_, 5000);
    }
    int changes() const { return changes_; }

private slots:
    void stateChanged(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        if (arguments.size() < 2 || arguments[0].toString() != "focused" ||
            arguments[1].toInt() != 1)
            return;
        service_ = message.service();
        path_ = message.path();
        ++changes_;
    }

private:
    QDBusConnection bus_{QString()};
    QString service_, path_;
    int changes_ = 0;
};

class SettingsEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fakes::FakeNotificationServer notifications_;
    // A panel for Velquin's icon, as on a usual desktop (without one Velquin says so in a
    // notification).
    fakes::FakeStatusNotifierWatcher tray_;
    std::unique_ptr<testing::AccessibilityBus> accessibility_;
    FocusWatch focus_;
    xcb::Connection x_;

    /// The element of this name and role in the tree of `pid`, once it shows on screen.
    std::optional<AccessibleNode> waitFor(qint64 pid, const QString& name, const QString& role,
                                          QString* seen = nullptr) {
        std::optional<AccessibleNode> found;
        (void)QTest::qWaitFor(
            [&] {
                const auto nodes = AccessibleTree::read(pid, 5000);
                if (nodes && seen)
                    *seen = AccessibleTree::summary(*nodes);
                found = nodes ? AccessibleTree::find(*nodes, name, role) : std::nullopt;
                return found && found->has(AccessibleNode::showing);
            },
            20000);
        return found && found->has(AccessibleNode::showing) ? found : std::nullopt;
    }

private slots:
    void initTestCase() {
        QVERIFY(tray_.start());
        QVERIFY(notifications_.start());
        accessibility_ = std::make_unique<testing::AccessibilityBus>();
        QVERIFY(accessibility_->ready());
        QVERIFY(focus_.start());
        x_ = xcb::connect();
        QVERIFY(x_);
    }

    void relaunchingInAnotherLanguage() {
        QProcess velquin;
        QProcessEnvironment env = testing::velquinEnvironment(dir_.filePath("config"));
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        velquin.setProcessEnvironment(env);
        velquin.start(VELQUIN_BINARY, {"--settings"});
        QVERIFY(velquin.waitForStarted());
        const qint64 first = velquin.processId();
        WAIT_COMPARE(ownerPid(), first, 20000);

        QString seen;
        const auto languageBox = waitFor(first, "Language", "button menu", &seen);
        QVERIFY2(languageBox, qPrintable(seen));
        QVERIFY(AccessibleTree::press(*languageBox, false)); // opens its menu
        // The menu takes the keyboard; walk down it until the reader says French, and choose it.
        const QString french = QString::fromUtf8("🇫🇷  Français");
        QStringList heard;
        std::optional<AccessibleNode> current;
        for (int step = 0; step < 12 && !(current && current->name == french); ++step) {
            const int before = focus_.changes();
            testing::fakeKey(x_.get(), downKey, true);
            testing::fakeKey(x_.get(), downKey, false);
            WAIT_VERIFY2(focus_.changes() > before,
                         qPrintable("focus stayed; heard " + heard.join(", ")), 10000);
            current = focus_.focused();
            heard << (current ? current->name : QStringLiteral("?"));
        }
        QVERIFY2(current && current->name == french, qPrintable(heard.join(", ")));
        QCOMPARE(current->role, QStringLiteral("menu item"));
        testing::fakeKey(x_.get(), returnKey, true);
        testing::fakeKey(x_.get(), returnKey, false);
        const auto relaunch =
            waitFor(first, textIn("en", "settings.language.relaunch"), "push button", &seen);
        QVERIFY2(relaunch, qPrintable(seen));
        notifications_.informationRequests = 0;
        QVERIFY(AccessibleTree::press(*relaunch, false));

        // The first one leaves, a new one takes the name.
        WAIT_VERIFY(velquin.state() == QProcess::NotRunning, 20000);
        QCOMPARE(velquin.exitStatus(), QProcess::NormalExit);
        qint64 next = 0;
        WAIT_VERIFY((next = ownerPid()) != 0 && next != first, 30000);
        const auto stop = qScopeGuard([next] {
            ::kill(pid_t(next), SIGTERM);
            // Gone before the next test starts a Velquin of its own.
            if (!QTest::qWaitFor([] { return ownerPid() == 0; }, 10000))
                ::kill(pid_t(next), SIGKILL);
        });
        // Ready once it asks for notifications, which it does after taking its shortcuts.
        WAIT_VERIFY(notifications_.informationRequests > 0, 20000);

        // It speaks French: asked to type an empty clipboard, it says so in French.
        QGuiApplication::clipboard()->clear();
        notifications_.notifications.clear();
        QProcess request;
        request.setProcessEnvironment(env);
        request.start(VELQUIN_BINARY, {"--type-clipboard"});
        WAIT_VERIFY(request.state() == QProcess::NotRunning, 20000);
        WAIT_VERIFY(!notifications_.notifications.isEmpty(), 20000);
        const QString expected = textIn("fr", "notify.nothingToType.title");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(notifications_.notifications.first().summary, expected);
        // One Velquin runs.
        QCOMPARE(ownerPid(), next);
    }
};

QTEST_MAIN(SettingsEndToEndTest)
#include "SettingsEndToEndTest.moc"
