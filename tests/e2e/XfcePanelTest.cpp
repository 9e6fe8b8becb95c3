// A real Velquin in a real Xfce panel (xfce4-panel and its status tray, which draws the menu with
// libdbusmenu-gtk3 and clicks through EventGroup), used with the pointer as a person does: a click
// on the icon opens the menu, a click on About opens About. The item is found on the screen the
// way a person finds it, by reading it.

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

namespace {

/// The xconf daemon, which Xfce's session starts through D-Bus activation (the test's bus
/// starts nothing).
QString xfconfd() {
    for (const QString& folder : QDir("/usr/lib").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = "/usr/lib/" + folder + "/xfce4/xfconf/xfconfd";
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

class XfcePanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess xfconf_;
    QProcess panel_;
    QProcess velquin_;
    xcb::Connection x_;

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        x_ = xcb::connect();
        QVERIFY(x_);
        const QString panel = QStandardPaths::findExecutable("xfce4-panel");
        QVERIFY2(!panel.isEmpty() && !xfconfd().isEmpty(),
                 "xfce4-panel is missing: scripts/deps.sh --test installs it");
        // The panel's settings: one panel along the bottom holding the status tray alone.
        const QString channels = dir_.filePath("xfce/xfce4/xfconf/xfce-perchannel-xml");
        QVERIFY(QDir().mkpath(channels));
        QVERIFY(QFile::copy(VELQUIN_SOURCE_DIR "/tests/data/xfce4-panel.xml",
                            channels + "/xfce4-panel.xml"));
        QProcessEnvironment xfce = QProcessEnvironment::systemEnvironment();
        xfce.insert("XDG_CONFIG_HOME", dir_.filePath("xfce"));
        xfce.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
        xfce.insert("XDG_DATA_HOME", dir_.filePath("data"));
        xfce.insert("NO_AT_BRIDGE", "1");
        xfconf_.setProcessEnvironment(xfce);
        xfconf_.start(xfconfd(), {});
        QVERIFY(xfconf_.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        WAIT_VERIFY(bus->isServiceRegistered("org.xfce.Xfconf"), 20000);
        panel_.setProcessEnvironment(xfce);
        panel_.start(panel, {"--disable-wm-check"});
        QVERIFY(panel_.waitForStarted());
        // The tray is up once it watches for status items.
        WAIT_VERIFY(bus->isServiceRegistered("org.kde.StatusNotifierWatcher"), 30000);

        QProcessEnvironment environment = testing::velquinEnvironment(dir_.filePath("velquin"));
        environment.insert("XDG_CURRENT_DESKTOP", "XFCE");
        velquin_.setProcessEnvironment(environment);
        velquin_.start(VELQUIN_BINARY, QStringList());
        QVERIFY(velquin_.waitForStarted());
    }

    void cleanupTestCase() {
        for (QProcess* process : {&velquin_, &panel_, &xfconf_}) {
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    void aClickOnAboutWithThePointerOpensIt() {
        xcb_connection_t* c = x_.get();
        // The icon, drawn in the panel.
        QRect panel, icon;
        WAIT_VERIFY2((panel = testing::topLevelOfClass(c, "xfce4-panel")).width() > 200 &&
                         (icon = testing::colouredArea(testing::grab(c, panel))).width() >= 10,
                     "Velquin's icon is not in the panel", 30000);
        const QList<QPair<xcb_window_t, QRect>> menus =
            testing::clickUntilMenu(c, panel.topLeft() + icon.center(), 1, "wrapper-2.0");
        QVERIFY2(menus.size() == 1, "the panel did not open the menu");
        const QRect menu = menus.first().second;
        // Xfce lays its menu's last row on the panel's edge, no further.
        QVERIFY2(menu.intersected(panel).height() <= 1, "the menu covers the panel");
        // Read as it is drawn (twice as large, for the recognizer), About found by its words.
        TesseractRecognizer recognizer;
        const QString about = text("menu.about");
        QRectF found;
        QStringList read;
        const auto aboutRead = [&] {
            const QImage picture = testing::grab(c, menu);
            if (picture.isNull())
                return false;
            read.clear();
            for (const RecognizedLine& line :
                 recognizer.recognize(picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation),
                                      {"en-US"}, false)) {
                read << line.text;
                if (line.text.contains(about))
                    found = line.box;
            }
            return !found.isNull();
        };
        WAIT_VERIFY2(aboutRead(), qPrintable("read: " + read.join(" | ")), 15000);
        // From normalized coordinates, origin at the bottom.
        const QPoint item(menu.x() + int(found.center().x() * menu.width()),
                          menu.y() + int((1.0 - found.center().y()) * menu.height()));
        QVERIFY(!testing::windowShown(c, about));
        testing::pointerClick(c, item, 1);
        WAIT_VERIFY2(testing::windowShown(c, about), "About did not open", 20000);
        WAIT_VERIFY(testing::popupsOfClass(c, "wrapper-2.0").isEmpty(), 10000);
    }
};

QTEST_GUILESS_MAIN(XfcePanelTest)
#include "XfcePanelTest.moc"
