// A real Velquin on a desktop with a global menu (an application-menu registrar on the session
// bus, as KDE has): its settings window registers the main menu there, read as the desktop
// reads it; the window itself draws no menu bar.

#include "DBusMenu.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "i18n/Localization.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;
using testing::callAndWait;
using testing::MenuNode;

/// The desktop's registrar of window menus: it records who registered which menu.
class Registrar : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.AppMenu.Registrar")

public:
    struct Registration {
        uint window;
        QString service;
        QString path;
    };
    QList<Registration> registrations;

public slots:
    Q_SCRIPTABLE void RegisterWindow(uint windowId, const QDBusObjectPath& menuObjectPath) {
        registrations.append({windowId, message().service(), menuObjectPath.path()});
    }
    Q_SCRIPTABLE void UnregisterWindow(uint) {}
};

class GlobalMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Registrar registrar_;
    QProcess velquin_;

    /// The registration whose menu answers: a window may register anew (a new native window,
    /// a new menu object) and leave earlier ones behind.
    std::optional<Registrar::Registration> live() const {
        for (auto it = registrar_.registrations.crbegin(); it != registrar_.registrations.crend();
             ++it) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                it->service, it->path, "com.canonical.dbusmenu", "GetLayout");
            call << 0 << 0 << QStringList();
            if (callAndWait(call).type() == QDBusMessage::ReplyMessage)
                return *it;
        }
        return std::nullopt;
    }
    std::optional<MenuNode> layout() const {
        const auto registration = live();
        if (!registration)
            return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(
            registration->service, registration->path, "com.canonical.dbusmenu", "GetLayout");
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = callAndWait(call);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return std::nullopt;
        return testing::readNode(qvariant_cast<QDBusArgument>(reply.arguments().at(1)));
    }

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject("/com/canonical/AppMenu/Registrar", &registrar_,
                                   QDBusConnection::ExportScriptableSlots));
        QVERIFY(bus.registerService("com.canonical.AppMenu.Registrar"));
        velquin_.setProcessEnvironment(testing::velquinEnvironment(dir_.filePath("config")));
        velquin_.start(VELQUIN_BINARY, {"--settings"});
        QVERIFY(velquin_.waitForStarted());
    }

    void cleanupTestCase() {
        velquin_.terminate();
        if (!testing::awaitExit(velquin_, 10000))
            velquin_.kill();
        QDBusConnection::sessionBus().unregisterService("com.canonical.AppMenu.Registrar");
        QDBusConnection::sessionBus().unregisterObject("/com/canonical/AppMenu/Registrar");
    }

    void theSettingsWindowRegistersTheMainMenu() {
        WAIT_VERIFY2(live().has_value(),
                     qPrintable(QString("%1 window menus registered, none answers")
                                    .arg(registrar_.registrations.size())),
                     30000);
        QVERIFY(live()->window != 0);
        const auto menu = layout();
        QVERIFY(menu);
        QCOMPARE(menu->labels(), QStringList({"Velquin", text("mainmenu.edit")}));
        QCOMPARE(
            menu->children[0].labels(),
            QStringList({text("menu.about"), "-", text("menu.settings"), "-", text("menu.quit")}));
        QVERIFY(menu->children[0].children[2].properties.contains("shortcut"));
        QVERIFY(menu->children[0].children[0].hasIcon());
        QCOMPARE(menu->children[1].labels(),
                 QStringList({text("mainmenu.cut"), text("mainmenu.copy"), text("mainmenu.paste"),
                              text("mainmenu.selectAll")}));
    }

    // The window may register a new menu while the desktop reads the old one (its native window
    // is made anew as it is shown), so the desktop's click is repeated on the menu of now, as a
    // desktop does once told, until Velquin has quit or 20 s have passed.
    void quitFromTheGlobalMenu() {
        QElapsedTimer elapsed;
        elapsed.start();
        int clicks = 0;
        while (velquin_.state() != QProcess::NotRunning && elapsed.elapsed() < 20000) {
            const auto registration = live();
            const auto menu = layout();
            const MenuNode* quit = menu ? menu->children.value(0).find(text("menu.quit")) : nullptr;
            if (registration && quit) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    registration->service, registration->path, "com.canonical.dbusmenu", "Event");
                call << quit->id << QString("clicked")
                     << QVariant::fromValue(QDBusVariant(QString())) << uint(0);
                if (callAndWait(call).type() == QDBusMessage::ReplyMessage)
                    ++clicks;
            }
            testing::awaitExit(velquin_, 2000);
        }
        QVERIFY2(velquin_.state() == QProcess::NotRunning,
                 qPrintable(QString("Velquin still runs after %1 clicks on Quit").arg(clicks)));
        QCOMPARE(velquin_.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_MAIN(GlobalMenuTest)
#include "GlobalMenuTest.moc"
