// Where Velquin's windows open: inside the screen's free area, its frame included, on screens
// large and small, scaled or not.

#include "design/WindowPlacement.h"
#include "Fakes.h"
#include "TypingFakes.h"
#include "about/AboutView.h"
#include "about/AboutWindow.h"
#include "commands/Shortcuts.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "preferences/Settings.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class WindowPlacementTest : public QObject {
    Q_OBJECT

    static QString text(const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

private slots:
    void initTestCase() { installInterfaceLanguage("en"); }

    // The free areas (a 32-pixel panel at the top, in logical pixels) of the screens people
    // use, and the windows' sizes.
    void fitsTheArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("preferred");
        QTest::addColumn<QSize>("minimum");
        const QSize settings = SettingsView::contentSize;
        const QSize settingsMinimum = SettingsView::minimumContentSize;
        const QSize about = AboutView::contentSize;
        const struct {
            const char* name;
            QRect available;
        } screens[] = {
            {"1366x768 at 1", QRect(0, 32, 1366, 736)},
            {"1366x768 at 1.25", QRect(0, 26, 1093, 588)},
            {"1600x900 at 2", QRect(0, 16, 800, 434)},
            {"1920x1080 at 1", QRect(0, 32, 1920, 1048)},
            {"second screen, right", QRect(1920, 32, 1366, 736)},
            {"second screen, left and lower", QRect(-1600, 180, 800, 434)},
        };
        for (const auto& screen : screens) {
            QTest::addRow("settings, %s", screen.name)
                << screen.available << settings << settingsMinimum;
            QTest::addRow("about, %s", screen.name) << screen.available << about << QSize(200, 200);
        }
    }
    void fitsTheArea() {
        QFETCH(QRect, available);
        QFETCH(QSize, preferred);
        QFETCH(QSize, minimum);
        const QRect window = windowPlacement::fit(preferred, minimum, available);
        const QRect framed = window.marginsAdded(windowPlacement::assumedFrame);
        QVERIFY2(available.contains(framed),
                 qPrintable(text(framed) + " is not inside " + text(available)));
        // As large as it wants where there is room, and no smaller than its minimum where the
        // area has room for that.
        const QSize room = available.size().shrunkBy(windowPlacement::assumedFrame);
        QCOMPARE(window.size(), preferred.boundedTo(room).expandedTo(minimum.boundedTo(room)));
    }

    // The real windows on this test's screen, at its scale (the suite runs this test at 1 and
    // at 2).
    void theWindowsOpenInsideTheScreen() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect available = screen->availableGeometry();

        fakes::FakeUrlOpener opener;
        AboutWindow about(opener);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(about.window()));
        QVERIFY2(available.contains(about.window()->frameGeometry()),
                 qPrintable(text(about.window()->frameGeometry()) + " is not inside " +
                            text(available)));

        QTemporaryDir dir;
        fakes::FakeAutostart autostart;
        fakes::FakeTaskbarPresence presence;
        fakes::FakeSessionAccess session;
        fakes::FakeNotificationCenter center;
        Settings settings(std::make_unique<QSettings>(dir.filePath("s.conf"), QSettings::IniFormat),
                          autostart, presence);
        Permissions permissions(session, opener, {}, {});
        Notifier notifier(center);
        UpdateChecker checker(QUrl(), "0.1.0", settings.store());
        Updates updates(checker, notifier, opener);
        fakes::FakeHotkeyService hotkeys;
        Shortcuts shortcuts(hotkeys, notifier);
        fakes::FakeFocusedWindow focusedWindow;
        SettingsWindow controller({settings,
                                   updates,
                                   permissions,
                                   notifier,
                                   opener,
                                   shortcuts,
                                   focusedWindow,
                                   [] { return QStringList{"en-US"}; },
                                   {}},
                                  [](QWidget*) {});
        controller.show();
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        const QRect frame = controller.window()->frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(text(frame) + " is not inside " + text(available)));
        // No larger than the screen lets it be, scrolling what does not fit.
        QVERIFY(controller.window()->width() <= SettingsView::contentSize.width());
        QVERIFY(controller.window()->height() <= SettingsView::contentSize.height());
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
