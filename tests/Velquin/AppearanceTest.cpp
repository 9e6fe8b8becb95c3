// Light and dark, from the desktop's portal over the test run's session bus, or from the palette.

#include "design/Appearance.h"
#include "FakePortal.h"
#include "WaitFor.h"
#include "design/AuroraBackground.h"
#include "freedesktop/PortalColorScheme.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace velquin;

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    // The palette belongs to the whole application, so a dark one left by a failed test would make
    // the next test start dark.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void thePortalsSchemeIsFollowedLive() {
        fakes::FakePortal portal(1); // dark
        QVERIFY(portal.start());
        PortalColorScheme scheme(QDBusConnection::sessionBus());
        Appearance& appearance = Appearance::shared();
        appearance.follow(&scheme);
        // Appearance is shared and outlives the local scheme. The guard is declared after the
        // scheme, so it detaches it before it is destroyed, also when a failed check returns
        // early.
        const auto unfollow = qScopeGuard([&] { appearance.follow(nullptr); });
        WAIT_VERIFY(appearance.isDark(), 10000);
        QCOMPARE(portal.reads, 1);

        // An open window recolours at once.
        AuroraBackground backdrop;
        backdrop.resize(200, 120);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // Grabs the window anew on each call and samples the centre of its 200 by 120 pixels, so
        // it shows what is painted now.
        const auto middle = [&] { return QColor(backdrop.grab().toImage().pixel(100, 60)); };
        QVERIFY(middle().lightness() < 100);
        QSignalSpy changed(&appearance, &Appearance::changed);
        portal.change(2); // light
        WAIT_VERIFY(!appearance.isDark(), 10000);
        QCOMPARE(changed.size(), 1);
        WAIT_VERIFY(middle().lightness() > 200, 5000);
        // "No preference": the palette decides; an unknown value changes nothing.
        portal.change(7);
        // Sent after the 7, so once this preference has arrived the unknown value has been dealt
        // with too.
        portal.change(0);
        WAIT_COMPARE(scheme.preference(), std::optional(ColorScheme::Preference::noPreference),
                     10000);
        QVERIFY(!appearance.isDark());
    }

    void withoutAPortalThePaletteDecides() {
        PortalColorScheme scheme(QDBusConnection::sessionBus()); // nobody answers
        Appearance& appearance = Appearance::shared();
        appearance.follow(&scheme);
        const auto unfollow = qScopeGuard([&] { appearance.follow(nullptr); });
        QVERIFY(!appearance.isDark());
        QPalette dark;
        // A lightness of about 32 out of 255, well on the dark side.
        dark.setColor(QPalette::Window, QColor(30, 30, 35));
        QApplication::setPalette(dark);
        WAIT_VERIFY(appearance.isDark(), 5000);
        QApplication::setPalette(QPalette());
        WAIT_VERIFY(!appearance.isDark(), 5000);
    }
};

QTEST_MAIN(AppearanceTest)
#include "AppearanceTest.moc"
