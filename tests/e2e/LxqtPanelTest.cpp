// A real Velquin in a real LXQt panel (lxqt-panel 1.2 and its status notifier plugin, on its
// dark theme), used with the pointer. The right button shows the panel's rendering of the menu
// Velquin exports; the left button asks Velquin for it (Activate), and Velquin draws its own.
// Either way the same items, beside the panel and never over it, and dark on the dark panel.

#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XWindows.h"
#include "i18n/Localization.h"
#include "tesseract/TesseractRecognizer.h"
#include "x11/Xcb.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

using namespace velquin;

class LxqtPanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess panel_;
    QProcess velquin_;
    xcb::Connection x_;

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        x_ = xcb::connect();
        QVERIFY(x_);
        const QString panel = QStandardPaths::findExecutable("lxqt-panel");
        QVERIFY2(!panel.isEmpty(), "lxqt-panel is missing: scripts/deps.sh --test installs it");
        // One panel along the bottom with the status notifier plugin alone, on the dark theme.
        QVERIFY(QDir().mkpath(dir_.filePath("lxqt/lxqt")));
        QVERIFY(QFile::copy(VELQUIN_SOURCE_DIR "/tests/data/lxqt-panel.conf",
                            dir_.filePath("lxqt/lxqt/panel.conf")));
        QFile theme(dir_.filePath("lxqt/lxqt/lxqt.conf"));
        QVERIFY(theme.open(QIODevice::WriteOnly));
        theme.write("[General]\ntheme=dark\n");
        theme.close();
        QProcessEnvironment lxqt = QProcessEnvironment::systemEnvironment();
        lxqt.insert("XDG_CONFIG_HOME", dir_.filePath("lxqt"));
        lxqt.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
        lxqt.insert("XDG_CURRENT_DESKTOP", "LXQt");
        // The panel is a Qt 5 program: none of the sanitizers' or the test's Qt settings.
        lxqt.remove("LD_PRELOAD");
        lxqt.remove("QT_QPA_PLATFORM");
        panel_.setProcessEnvironment(lxqt);
        panel_.start(panel, {});
        QVERIFY(panel_.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        WAIT_VERIFY(bus->isServiceRegistered("org.kde.StatusNotifierWatcher"), 30000);

        QProcessEnvironment environment = testing::velquinEnvironment(dir_.filePath("velquin"));
        environment.insert("XDG_CURRENT_DESKTOP", "LXQt");
        velquin_.setProcessEnvironment(environment);
        velquin_.start(VELQUIN_BINARY, QStringList());
        QVERIFY(velquin_.waitForStarted());
    }

    void cleanupTestCase() {
        for (QProcess* process : {&velquin_, &panel_}) {
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    void cleanup() {
        xcb_connection_t* c = x_.get();
        for (const char* owner : {"velquin", "lxqt-panel"}) {
            if (!testing::popupsOfClass(c, owner).isEmpty()) {
                testing::fakeKey(c, 9, true);
                testing::fakeKey(c, 9, false);
                (void)QTest::qWaitFor([&] { return testing::popupsOfClass(c, owner).isEmpty(); },
                                      5000);
            }
        }
    }

    void bothButtonsOpenTheSameMenuBesideThePanel_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("drawnBy");
        QTest::newRow("left: Velquin draws it") << 1 << "velquin";
        QTest::newRow("right: the panel draws it") << 3 << "lxqt-panel";
    }
    void bothButtonsOpenTheSameMenuBesideThePanel() {
        QFETCH(int, button);
        QFETCH(QString, drawnBy);
        xcb_connection_t* c = x_.get();
        QRect panel, icon;
        WAIT_VERIFY2((panel = testing::topLevelOfClass(c, "lxqt-panel")).width() > 200 &&
                         (icon = testing::colouredArea(testing::grab(c, panel))).width() >= 10,
                     "Velquin's icon is not in the panel", 30000);
        const QList<QPair<xcb_window_t, QRect>> menus = testing::clickUntilMenu(
            c, panel.topLeft() + icon.center(), std::uint8_t(button), drawnBy);
        QVERIFY2(menus.size() == 1, "no menu opened");
        const QRect menu = menus.first().second;
        QVERIFY2(!menu.intersects(panel),
                 qPrintable(QString("the menu (%1,%2 %3x%4) covers the panel")
                                .arg(menu.x())
                                .arg(menu.y())
                                .arg(menu.width())
                                .arg(menu.height())));
        QVERIFY2(menu.bottom() >= panel.top() - 16, "the menu is far from the panel");
        // Velquin's is dark, as the panel is (the panel draws its own in its theme).
        if (drawnBy == "velquin") {
            int lightness = -1;
            WAIT_VERIFY2(
                (lightness = testing::marginLightness(c, menus.first().first, menu.size())) > 10 &&
                    lightness < 128,
                qPrintable(QString("lightness %1").arg(lightness)), 5000);
        }
        // Every command in it, read as a person reads it.
        TesseractRecognizer recognizer;
        QString read;
        const QStringList items{text("menu.type"), text("menu.capture"), text("menu.history"),
                                text("menu.about"), text("menu.quit")};
        const auto allRead = [&] {
            const QImage picture = testing::grab(c, menu);
            read.clear();
            if (picture.isNull())
                return false;
            // Light text on dark, made dark on light for the recognizer, and twice as large.
            QImage light =
                picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            light.invertPixels();
            for (const RecognizedLine& line : recognizer.recognize(light, {"en-US"}, false))
                read += line.text + " | ";
            return std::all_of(items.cbegin(), items.cend(),
                               [&](const QString& item) { return read.contains(item); });
        };
        WAIT_VERIFY2(allRead(), qPrintable("read: " + read), 15000);
    }
};

QTEST_GUILESS_MAIN(LxqtPanelTest)
#include "LxqtPanelTest.moc"
