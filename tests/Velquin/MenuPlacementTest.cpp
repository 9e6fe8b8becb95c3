// Where Velquin's own tray menu opens: beside the icon, on the side away from the panel, never
// over it, on screens with panels on each edge, reserved or not, scaled or not; and in the
// panel's colours.

#include "tray/MenuPlacement.h"

#include <QPainter>
#include <QtTest>

// Test tables carry edges as data.
Q_DECLARE_METATYPE(velquin::menuPlacement::Edge)

using namespace velquin;
using menuPlacement::Edge;

class MenuPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void opensBesideThePanel_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("menu");
        QTest::addColumn<Edge>("edge");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1920, 1080);
        const QSize menu(280, 400);
        // Plasma, Xfce, LXQt: a panel at the bottom; the icon near the right end.
        QTest::newRow("bottom panel, the icon's rectangle")
            << screen << QRect(0, 0, 1920, 1036) << QRect(1800, 1040, 36, 36) << menu
            << Edge::bottom << QPoint(1640, 636);
        QTest::newRow("bottom panel, the point the panel gives")
            << screen << QRect(0, 0, 1920, 1036) << QRect(1810, 1050, 1, 1) << menu << Edge::bottom
            << QPoint(1640, 636);
        QTest::newRow("bottom panel, at the left end")
            << screen << QRect(0, 0, 1920, 1036) << QRect(4, 1040, 36, 36) << menu << Edge::bottom
            << QPoint(4, 636);
        QTest::newRow("top panel (GNOME-like, Xfce's default)")
            << screen << QRect(0, 28, 1920, 1052) << QRect(1700, 2, 24, 24) << menu << Edge::top
            << QPoint(1640, 30);
        QTest::newRow("left panel") << screen << QRect(48, 0, 1872, 1080) << QRect(6, 900, 36, 36)
                                    << menu << Edge::left << QPoint(48, 680);
        QTest::newRow("right panel")
            << screen << QRect(0, 0, 1872, 1080) << QRect(1878, 300, 36, 36) << menu << Edge::right
            << QPoint(1592, 300);
        QTest::newRow("a panel that reserves no room (auto-hidden, at the bottom)")
            << screen << screen << QRect(1800, 1044, 36, 36) << menu << Edge::bottom
            << QPoint(1640, 639);
        QTest::newRow("trayer at the top right corner, no room reserved")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QRect(1256, 4, 24, 24)
            << QSize(376, 188) << Edge::top << QPoint(904, 35);
        QTest::newRow("trayer at the bottom right corner, no room reserved")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QRect(1256, 772, 24, 24)
            << QSize(376, 188) << Edge::bottom << QPoint(904, 575);
        // LXQt without a window manager: no room kept, the place of the click on a 32-pixel
        // panel at the bottom.
        QTest::newRow("the point a panel that reserves no room gives")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QRect(1266, 784, 1, 1)
            << QSize(376, 188) << Edge::bottom << QPoint(904, 577);
        QTest::newRow("a left panel that reserves no room")
            << screen << screen << QRect(6, 500, 36, 36) << menu << Edge::left << QPoint(51, 500);
        QTest::newRow("trayer at the top, no room reserved")
            << screen << screen << QRect(900, 0, 24, 24) << menu << Edge::top << QPoint(900, 28);
        // 1366x768 at twice the scale: 683x384 logical pixels, taller menu than the free area.
        QTest::newRow("scale 2, small screen, menu taller than the room")
            << QRect(0, 0, 683, 384) << QRect(0, 0, 683, 362) << QRect(640, 364, 18, 18)
            << QSize(220, 420) << Edge::bottom << QPoint(463, 0);
        // A second screen to the right of the first.
        QTest::newRow("second screen, bottom panel")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 990) << QRect(3100, 994, 28, 28)
            << menu << Edge::bottom << QPoint(2920, 590);
    }
    void opensBesideThePanel() {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QRect, anchor);
        QFETCH(QSize, menu);
        QFETCH(Edge, edge);
        QFETCH(QPoint, expected);
        QCOMPARE(menuPlacement::panelEdge(anchor, screen, available), edge);
        const QPoint at = menuPlacement::position(anchor, menu, screen, available);
        QCOMPARE(at, expected);
        const QRect placed(at, menu);
        // On the screen, and over no reserved panel.
        QVERIFY(screen.contains(placed) || menu.height() > available.height());
        if (available != screen && menu.height() <= available.height())
            QVERIFY2(available.contains(placed),
                     qPrintable(QString("%1,%2").arg(placed.x()).arg(placed.y())));
        // Never over the icon.
        if (menu.height() <= available.height())
            QVERIFY(!placed.intersects(anchor));
    }

    void theColoursOfThePanel_data() {
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QColor>("icon");
        QTest::addColumn<bool>("dark");
        QTest::newRow("LXQt's dark theme") << QColor(0x31, 0x36, 0x3b) << QColor(Qt::white) << true;
        QTest::newRow("Xfce's light panel")
            << QColor(0xf6, 0xf5, 0xf4) << QColor(Qt::black) << false;
        QTest::newRow("Breeze dark, a bright icon")
            << QColor(0x20, 0x23, 0x26) << QColor(0xff, 0xd0, 0x40) << true;
    }
    void theColoursOfThePanel() {
        QFETCH(QColor, panel);
        QFETCH(QColor, icon);
        QFETCH(bool, dark);
        QImage picture(200, 40, QImage::Format_RGB32);
        picture.fill(panel);
        QPainter painter(&picture);
        // A slot of 28 pixels with an icon of 22 in its middle; the neighbours and what lies
        // past the panel in other colours.
        const QRect anchor(100, 6, 28, 28);
        painter.fillRect(anchor.adjusted(3, 3, -3, -3), icon);
        painter.fillRect(QRect(0, 0, 99, 40), icon);
        painter.fillRect(QRect(0, 35, 200, 5), Qt::black);
        painter.end();
        QCOMPARE(menuPlacement::darkAround(picture, anchor), std::optional<bool>(dark));
        QCOMPARE(menuPlacement::darkAround(picture, QRect(400, 400, 10, 10)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(MenuPlacementTest)
#include "MenuPlacementTest.moc"
