// A real Velquin on a desktop whose panel is an XEmbed system tray (trayer, from Debian) and where
// no StatusNotifierItem host runs: the icon docks in the tray, and a click on it opens the menu.

#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XWindows.h"
#include "x11/Xcb.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

using namespace velquin;

namespace {

/// A window seen on the screen, with its place on the root window.
struct Seen {
    // The id may be stale by the time it is used, as the window can close after the walk.
    xcb_window_t window = XCB_NONE;
    // In root window pixels, so its center can be used directly as a pointer position.
    QRect rect;
    // Set for windows the window manager leaves alone, which is how popups() tells menus from
    // ordinary windows.
    bool overrideRedirect = false;
};

/// Walks the viewable windows under `window`; `inTray` tells whether an ancestor is the tray.
void walk(xcb_connection_t* c, xcb_window_t window, bool inTray, QList<Seen>& docked,
          QList<Seen>& topLevels, bool topLevel) {
    xcb::Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t child = children[i];
        xcb::Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        xcb::Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, child), nullptr));
        xcb::Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, child, tree->root, 0, 0), nullptr));
        if (!geometry || !origin)
            continue;
        const QString name = testing::windowClassOf(c, child);
        const Seen seen{child,
                        QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height),
                        bool(attributes->override_redirect)};
        if (name.compare("velquin", Qt::CaseInsensitive) == 0) {
            if (inTray)
                docked << seen;
            else if (topLevel)
                topLevels << seen;
        }
        walk(c, child, inTray || name.compare("trayer", Qt::CaseInsensitive) == 0, docked,
             topLevels, false);
    }
}

/// The part of `window` whose pixels differ from its top-left corner's: where the icon is drawn.
QRect drawnArea(xcb_connection_t* c, xcb_window_t window, QSize size) {
    // xcb allocates replies with malloc, so the pointer frees this one with std::free.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          quint16(size.width()), quint16(size.height()), ~0u),
                            nullptr),
        &std::free);
    // The loop reads four bytes per pixel, so a 32 x 32 window needs at least 4096 bytes. A failed
    // or smaller reply gives an empty area, which callers polling for the icon take as not drawn
    // yet.
    if (!image || xcb_get_image_data_length(image.get()) < size.width() * size.height() * 4)
        return {};
    const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
    // The mask drops the top byte, which carries no color in a 24-bit pixel and could make equal
    // colors differ.
    const quint32 background = pixels[0] & 0xffffff;
    // Grows to the bounding box of the differing pixels: (8, 6) and (23, 25) alone give a 16 x 20
    // box at (8, 6).
    QRect drawn;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if ((pixels[y * size.width() + x] & 0xffffff) != background)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

} // namespace

class XEmbedTrayTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess tray_;
    QProcess velquin_;
    xcb::Connection x_;

    // Walks the whole window tree anew at each call, so two calls in one expression can see
    // different states. Top levels are not wanted here, so the walk is told not to collect them.
    QList<Seen> docked() const {
        QList<Seen> docked, topLevels;
        walk(x_.get(), xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data->root, false, docked,
             topLevels, true);
        return docked;
    }
    /// Velquin's own top-level windows that bypass the window manager: its popup menus.
    QList<Seen> popups() const {
        QList<Seen> docked, topLevels;
        walk(x_.get(), xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data->root, false, docked,
             topLevels, true);
        QList<Seen> popups;
        for (const Seen& seen : topLevels) {
            // Both sides must exceed 100 pixels, so a small window of this kind, say 32 x 32, is
            // not taken for a menu.
            if (seen.overrideRedirect && seen.rect.width() > 100 && seen.rect.height() > 100)
                popups << seen;
        }
        return popups;
    }

    /// trayer on `edge`, in the colour `tint`, instead of the tray running.
    bool startTray(const QString& edge, const QString& tint) {
        if (tray_.state() != QProcess::NotRunning) {
            tray_.terminate();
            if (!tray_.waitForFinished(10000))
                tray_.kill();
            tray_.waitForFinished(5000);
        }
        const QString trayer = QStandardPaths::findExecutable("trayer");
        if (trayer.isEmpty()) {
            qWarning("trayer is missing: scripts/deps.sh --test installs it");
            return false;
        }
        tray_.start(trayer, {"--edge", edge, "--align", "right", "--widthtype", "request",
                             "--height", "32", "--SetDockType", "true", "--transparent", "true",
                             "--alpha", "0", "--tint", tint});
        return tray_.waitForStarted();
    }

private slots:
    void initTestCase() {
        x_ = xcb::connect();
        QVERIFY(x_);
        // Nothing on this bus shows StatusNotifierItems: Velquin has to use the XEmbed tray.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            "org.kde.StatusNotifierWatcher"));
        QVERIFY(startTray("top", "0xf6f5f4"));

        velquin_.setProcessEnvironment(testing::velquinEnvironment(dir_.filePath("config")));
        velquin_.start(VELQUIN_BINARY, QStringList());
        QVERIFY(velquin_.waitForStarted());
    }

    void cleanup() {
        // A menu a failed check left open is closed before the next one.
        if (!popups().isEmpty()) {
            testing::fakeKey(x_.get(), 9, true);
            testing::fakeKey(x_.get(), 9, false);
            (void)QTest::qWaitFor([this] { return popups().isEmpty(); }, 5000);
        }
    }

    void cleanupTestCase() {
        // Velquin goes first, while its tray still stands. A process that ignores the request for
        // 10 seconds is killed.
        for (QProcess* process : {&velquin_, &tray_}) {
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
        }
    }

    void theIconDocksInTheTray() {
        // Exactly one: no icon and a second one both fail.
        WAIT_VERIFY2(docked().size() == 1,
                     qPrintable(QString("%1 Velquin windows in the tray").arg(docked().size())),
                     20000);
        // A slot no wider than the panel is high, the icon drawn in its middle, at any scale
        // (this test also runs with QT_SCALE_FACTOR=2).
        const auto size = [this] {
            // value(0) gives a default Seen when the list is empty, so the message reads "0x0"
            // where first() would be invalid.
            const QRect slot = docked().value(0).rect;
            return QString("%1x%2").arg(slot.width()).arg(slot.height());
        };
        // The emptiness check has to come first, as first() must not be called on an empty list.
        WAIT_VERIFY2(!docked().isEmpty() &&
                         docked().first().rect.width() <= docked().first().rect.height(),
                     qPrintable(size()), 10000);
        const QRect icon = docked().first().rect;
        QVERIFY2(icon.width() >= 16 && icon.height() >= 16, qPrintable(size()));
        QRect drawn;
        // A docked window may not be painted yet, so this waits until the drawing is wider than
        // half the slot: at least 17 pixels in a 32-pixel one.
        WAIT_VERIFY((drawn = drawnArea(x_.get(), docked().first().window, icon.size())).width() >
                        icon.width() / 2,
                    10000);
        // Both centers are in the window's own coordinates, hence the slot's rectangle is moved to
        // the origin. An offset of (2, 1) sums to 3 and passes; (2, 2) sums to 4 and fails.
        const QPoint offset = drawn.center() - QRect(QPoint(), icon.size()).center();
        QVERIFY2(offset.manhattanLength() <= 3,
                 qPrintable(QString("drawn at %1,%2 %3x%4 in a %5x%6 slot")
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(icon.width())
                                .arg(icon.height())));
    }

    // Either button opens the same menu, beside the icon, on the side away from the panel and
    // never over it, in the panel's colours; Escape closes it.
    void aClickOnTheIconOpensTheMenu_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("dark");
        QTest::newRow("top, light, left button") << "top"
                                                 << "0xf6f5f4" << 1 << false;
        QTest::newRow("top, light, right button") << "top"
                                                  << "0xf6f5f4" << 3 << false;
        QTest::newRow("bottom, dark, left button") << "bottom"
                                                   << "0x202326" << 1 << true;
        QTest::newRow("bottom, dark, right button") << "bottom"
                                                    << "0x202326" << 3 << true;
    }
    void aClickOnTheIconOpensTheMenu() {
        QFETCH(QString, edge);
        QFETCH(QString, tint);
        QFETCH(int, button);
        QFETCH(bool, dark);
        static QString running = "top 0xf6f5f4";
        if (running != edge + ' ' + tint) {
            QVERIFY(startTray(edge, tint));
            running = edge + ' ' + tint;
        }
        WAIT_VERIFY2(docked().size() == 1,
                     qPrintable(QString("%1 Velquin windows in the tray").arg(docked().size())),
                     20000);
        QRect tray;
        WAIT_VERIFY(!(tray = testing::topLevelOfClass(x_.get(), "trayer")).isEmpty(), 10000);
        QVERIFY(popups().isEmpty());
        testing::pointerClick(x_.get(), docked().first().rect.center(), std::uint8_t(button));
        WAIT_VERIFY2(popups().size() == 1,
                     qPrintable(QString("%1 menus open").arg(popups().size())), 20000);
        const Seen menu = popups().first();
        const auto where = [&] {
            return QString("menu at %1,%2 %3x%4, tray at %5,%6 %7x%8")
                .arg(menu.rect.x())
                .arg(menu.rect.y())
                .arg(menu.rect.width())
                .arg(menu.rect.height())
                .arg(tray.x())
                .arg(tray.y())
                .arg(tray.width())
                .arg(tray.height());
        };
        QVERIFY2(!menu.rect.intersects(tray), qPrintable(where()));
        if (edge == "top")
            QVERIFY2(menu.rect.top() > tray.bottom() && menu.rect.top() <= tray.bottom() + 16,
                     qPrintable(where()));
        else
            QVERIFY2(menu.rect.bottom() < tray.top() && menu.rect.bottom() >= tray.top() - 16,
                     qPrintable(where()));
        // Once drawn (a window just shown is black), in a dark or a light surface.
        int lightness = -1;
        const auto drawnAsExpected = [&] {
            lightness = testing::marginLightness(x_.get(), menu.window, menu.rect.size());
            return dark ? lightness > 10 && lightness < 128 : lightness >= 128;
        };
        WAIT_VERIFY2(drawnAsExpected(), qPrintable(QString("lightness %1").arg(lightness)), 5000);
        // Escape (key code 9 on the headless server's keyboard) closes it again.
        testing::fakeKey(x_.get(), 9, true);
        testing::fakeKey(x_.get(), 9, false);
        WAIT_VERIFY2(popups().isEmpty(),
                     qPrintable(QString("%1 menus still open").arg(popups().size())), 10000);
    }
};

QTEST_GUILESS_MAIN(XEmbedTrayTest)
#include "XEmbedTrayTest.moc"
