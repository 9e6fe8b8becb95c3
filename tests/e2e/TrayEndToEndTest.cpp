// A real Velquin in a panel that shows StatusNotifierItems: the item and its menu read and used
// over the session bus as the panel does (org.kde.StatusNotifierItem, com.canonical.dbusmenu).

#include "ClipboardOwners.h"
#include "DBusMenu.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XWindows.h"
#include "i18n/Localization.h"
#include "x11/Xcb.h"

#include <QClipboard>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

using namespace velquin;
using testing::callAndWait;
using testing::MenuNode;
using testing::readNode;
using testing::windowShown;

namespace {

/// The sizes of a list of pixmaps as an item sends them, a(iiay): ARGB32, width by height.
QList<QSize> readPixmaps(const QDBusArgument& argument) {
    QList<QSize> sizes;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0, height = 0;
        QByteArray data;
        argument.beginStructure();
        argument >> width >> height >> data;
        argument.endStructure();
        // A pixmap whose bytes do not match its size counts as none.
        sizes << (data.size() == width * height * 4 ? QSize(width, height) : QSize());
    }
    argument.endArray();
    return sizes;
}

} // namespace

// The test owns the clipboard it copies to, and Velquin asks it for the text: every call waits
// for its answer with the event loop running, so that the test can answer in turn.
class TrayEndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fakes::FakeStatusNotifierWatcher watcher_;
    QProcess velquin_;
    xcb::Connection x_;
    /// A panel along the bottom of the screen.
    QRect panel_;
    xcb_window_t panelWindow_ = XCB_NONE;

    /// Velquin's item: its bus name and object path.
    QPair<QString, QString> item() const {
        for (const QString& item : watcher_.items) {
            const qsizetype slash = item.indexOf('/');
            const QString service = item.left(slash);
            const QDBusReply<uint> pid =
                QDBusConnection::sessionBus().interface()->servicePid(service);
            if (pid.isValid() && pid.value() == uint(velquin_.processId()))
                return {service, item.mid(slash)};
        }
        return {};
    }
    QVariant itemProperty(const QString& name) const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            item().first, item().second, "org.freedesktop.DBus.Properties", "Get");
        call << QString("org.kde.StatusNotifierItem") << name;
        const QDBusMessage reply = callAndWait(call);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }
    QString menuPath() const { return qvariant_cast<QDBusObjectPath>(itemProperty("Menu")).path(); }
    std::optional<MenuNode> layout() const {
        QDBusMessage call = QDBusMessage::createMethodCall(item().first, menuPath(),
                                                           "com.canonical.dbusmenu", "GetLayout");
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = callAndWait(call);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return std::nullopt;
        return readNode(qvariant_cast<QDBusArgument>(reply.arguments().at(1)));
    }
    /// Sends a menu event as the panel does; the answer's type.
    QDBusMessage::MessageType event(int id, const QString& eventId) const {
        QDBusMessage call = QDBusMessage::createMethodCall(item().first, menuPath(),
                                                           "com.canonical.dbusmenu", "Event");
        call << id << eventId << QVariant::fromValue(QDBusVariant(QString())) << uint(0);
        return callAndWait(call).type();
    }
    /// Clicks a menu entry as the panel does.
    bool click(int id) const { return event(id, "clicked") == QDBusMessage::ReplyMessage; }
    QStringList historyLabels() const {
        const auto menu = layout();
        const MenuNode* history = menu ? menu->find(text("menu.history")) : nullptr;
        return history ? history->labels() : QStringList{"(no history submenu)"};
    }

    int layoutUpdates_ = 0;

public slots:
    void layoutUpdated(uint, int) { ++layoutUpdates_; }

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        QVERIFY(watcher_.start());
        x_ = xcb::connect();
        QVERIFY(x_);
        // A panel 40 pixels high along the bottom, whose room the window manager keeps free: set
        // before Velquin starts, so that it knows the free area from the start.
        xcb_connection_t* c = x_.get();
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        panel_ = QRect(0, screen->height_in_pixels - 40, screen->width_in_pixels, 40);
        panelWindow_ = xcb_generate_id(c);
        const std::uint32_t values[] = {0x202326, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, panelWindow_, screen->root, qint16(panel_.x()),
                          qint16(panel_.y()), quint16(panel_.width()), quint16(panel_.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, panelWindow_);
        const std::uint32_t area[] = {0, 0, screen->width_in_pixels, std::uint32_t(panel_.top())};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, xcb::atom(c, "_NET_WORKAREA"),
                            XCB_ATOM_CARDINAL, 32, 4, area);
        xcb::sync(c);
        QProcessEnvironment environment = testing::velquinEnvironment(dir_.filePath("config"));
        environment.insert("XDG_CURRENT_DESKTOP", "XFCE");
        velquin_.setProcessEnvironment(environment);
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, QStringList());
        QVERIFY(velquin_.waitForStarted());
        WAIT_VERIFY(!item().first.isEmpty(), 20000);
    }

    void cleanupTestCase() {
        velquin_.terminate();
        if (!testing::awaitExit(velquin_, 10000))
            velquin_.kill();
        xcb_connection_t* c = x_.get();
        xcb_destroy_window(c, panelWindow_);
        xcb_delete_property(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                            xcb::atom(c, "_NET_WORKAREA"));
        xcb::sync(c);
    }

    void theItemAsAPanelReadsIt() {
        QCOMPARE(itemProperty("Status").toString(), QString("Active"));
        QCOMPARE(itemProperty("Category").toString(), QString("ApplicationStatus"));
        const QDBusArgument tip = qvariant_cast<QDBusArgument>(itemProperty("ToolTip"));
        QString iconName, title, body;
        tip.beginStructure();
        tip >> iconName;
        readPixmaps(tip);
        tip >> title >> body;
        tip.endStructure();
        QCOMPARE(title, QString("Velquin"));
        // Panels list the item by its title, and show its menu for either click.
        QCOMPARE(itemProperty("Title").toString(), QString("Velquin"));
        QCOMPARE(itemProperty("Id").toString(), QString("Velquin"));
        QCOMPARE(itemProperty("ItemIsMenu").toBool(), true);
        // The icon travels as pixmaps, several sizes.
        const QDBusArgument pixmaps = qvariant_cast<QDBusArgument>(itemProperty("IconPixmap"));
        const QList<QSize> sizes = readPixmaps(pixmaps);
        QVERIFY(!sizes.contains(QSize())); // every pixmap's bytes match its size
        QList<int> widths;
        for (const QSize& size : sizes)
            widths << size.width();
        QVERIFY2(widths.contains(16) && widths.contains(22),
                 qPrintable(QString::number(widths.size())));
        QVERIFY(!menuPath().isEmpty());
    }

    void theMenuAsAPanelShowsIt() {
        const auto menu = layout();
        QVERIFY(menu);
        QCOMPARE(menu->labels(),
                 QStringList({text("menu.header.ready"), "-", text("menu.type"),
                              text("menu.capture"), "-", text("menu.history"), "-",
                              text("menu.settings"), text("menu.about"), "-", text("menu.quit")}));
        QList<MenuNode> items = menu->children;
        // Stop Typing is there, hidden, until a run types.
        qsizetype stop = 0;
        while (stop < items.size() && items[stop].label() != text("menu.stopTyping"))
            ++stop;
        QCOMPARE(stop, 3);
        QVERIFY(!items[stop].visible());
        items.removeAt(stop);
        QVERIFY(!items[0].enabled()); // the header
        QVERIFY(items[0].hasIcon());
        for (const int i : {2, 3, 5, 7, 8, 9, 11}) {
            QVERIFY2(items[i].hasIcon(), qPrintable(items[i].label()));
        }
        for (const int i : {2, 3, 7, 9, 11})
            QVERIFY2(items[i].enabled(), qPrintable(items[i].label()));
        // No update feed in this build: no check offered.
        QVERIFY(!items[8].visible());
        QCOMPARE(items[5].properties.value("children-display").toString(), QString("submenu"));
        // Every shortcut, in the key names of the panel's toolkit (GTK's, on this "XFCE").
        const auto shortcut = [](const MenuNode& item) {
            return qdbus_cast<QList<QStringList>>(item.properties.value("shortcut"));
        };
        QCOMPARE(shortcut(items[2]), QList<QStringList>({{"Control", "Alt", "V"}}));
        QCOMPARE(shortcut(items[3]), QList<QStringList>({{"Control", "Alt", "C"}}));
        QCOMPARE(shortcut(items[7]), QList<QStringList>({{"Control", "comma"}}));
        QCOMPARE(shortcut(items[11]), QList<QStringList>({{"Control", "Q"}}));
    }

    // A panel that asks Velquin to draw the menu (Activate, ContextMenu) gets Velquin's own menu
    // at the place it gives, in device pixels: beside the panel, never over it, in its colours.
    void aPanelThatAsksForTheMenuGetsItBesideThePanel_data() {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark, Activate") << quint32(0x202326) << "Activate" << true;
        QTest::newRow("dark, ContextMenu") << quint32(0x202326) << "ContextMenu" << true;
        QTest::newRow("light, Activate") << quint32(0xf6f5f4) << "Activate" << false;
    }
    void aPanelThatAsksForTheMenuGetsItBesideThePanel() {
        QFETCH(quint32, colour);
        QFETCH(QString, method);
        QFETCH(bool, dark);
        xcb_connection_t* c = x_.get();
        xcb_change_window_attributes(c, panelWindow_, XCB_CW_BACK_PIXEL, &colour);
        xcb_clear_area(c, 0, panelWindow_, 0, 0, 0, 0);
        xcb::sync(c);
        const QPoint at(panel_.right() - 60, panel_.center().y());
        QDBusMessage call = QDBusMessage::createMethodCall(item().first, item().second,
                                                           "org.kde.StatusNotifierItem", method);
        call << at.x() << at.y();
        QCOMPARE(callAndWait(call).type(), QDBusMessage::ReplyMessage);
        QList<QPair<xcb_window_t, QRect>> popups;
        WAIT_VERIFY((popups = testing::popupsOfClass(c, "velquin")).size() == 1, 20000);
        const QRect menu = popups.first().second;
        const QString where = QString("menu at %1,%2 %3x%4")
                                  .arg(menu.x())
                                  .arg(menu.y())
                                  .arg(menu.width())
                                  .arg(menu.height());
        // Above the panel, near the place given.
        QVERIFY2(!menu.intersects(panel_), qPrintable(where));
        QVERIFY2(menu.bottom() >= panel_.top() - 16, qPrintable(where));
        QVERIFY2(menu.left() <= at.x() && menu.right() >= at.x() - 2, qPrintable(where));
        int lightness = -1;
        const auto drawnAsExpected = [&] {
            lightness = testing::marginLightness(c, popups.first().first, menu.size());
            return dark ? lightness > 10 && lightness < 128 : lightness >= 128;
        };
        WAIT_VERIFY2(drawnAsExpected(), qPrintable(QString("lightness %1").arg(lightness)), 5000);
        testing::fakeKey(c, 9, true);
        testing::fakeKey(c, 9, false);
        WAIT_VERIFY(testing::popupsOfClass(c, "velquin").isEmpty(), 10000);
    }

    void theHistoryFollowsTheClipboard() {
        QCOMPARE(historyLabels(), QStringList({text("menu.history.empty")}));
        // A panel keeps the layout it read until the menu says it changed.
        QVERIFY(QDBusConnection::sessionBus().connect(item().first, menuPath(),
                                                      "com.canonical.dbusmenu", "LayoutUpdated",
                                                      this, SLOT(layoutUpdated(uint, int))));
        const int updatesBefore = layoutUpdates_;
        QGuiApplication::clipboard()->setText("copied in\r\nthe test");
        const QString title = "copied in" + QString(QChar(0x23CE)) + "the test";
        WAIT_COMPARE(historyLabels(), QStringList({title, "-", text("menu.history.clear")}), 10000);
        WAIT_VERIFY2(layoutUpdates_ > updatesBefore, "no LayoutUpdated after the copy", 5000);

        const auto menu = layout();
        const MenuNode* clear = menu->find(text("menu.history"))->children.isEmpty()
                                    ? nullptr
                                    : &menu->find(text("menu.history"))->children.last();
        QVERIFY(clear);
        QVERIFY(click(clear->id));
        WAIT_COMPARE(historyLabels(), QStringList({text("menu.history.empty")}), 10000);
    }

    void settingsFromTheMenu() {
        const auto menu = layout();
        QVERIFY(menu);
        const MenuNode* settings = menu->find(text("menu.settings"));
        QVERIFY(settings);
        QVERIFY(click(settings->id));
        WAIT_VERIFY(windowShown(x_.get(), text("settings.title")), 20000);
    }

    // A panel reads the menu while the history changes it: every read is answered, and Velquin
    // keeps running.
    void aPanelReadsTheMenuWhileItChanges() {
        QList<QDBusPendingCall> reads;
        for (int i = 0; i < 15; ++i) {
            QGuiApplication::clipboard()->setText(QString("change %1").arg(i));
            for (int j = 0; j < 5; ++j) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    item().first, menuPath(), "com.canonical.dbusmenu", "GetLayout");
                call << 0 << -1 << QStringList();
                reads << QDBusConnection::sessionBus().asyncCall(call, 10000);
            }
            WAIT_COMPARE(historyLabels().value(0), QString("change %1").arg(i), 10000);
        }
        const auto unanswered = [&] {
            return std::count_if(reads.cbegin(), reads.cend(),
                                 [](const QDBusPendingCall& read) { return !read.isFinished(); });
        };
        WAIT_VERIFY2(unanswered() == 0, qPrintable(QString("%1 unanswered").arg(unanswered())),
                     20000);
        QCOMPARE(velquin_.state(), QProcess::Running);
        for (const QDBusPendingCall& read : reads)
            QVERIFY2(!read.isError(), qPrintable(read.error().message()));
    }

    // Whoever owns the clipboard may take its time to answer, or never answer: the panel's reads
    // of the menu are answered all the same. A menu waiting on the owner would answer only when the
    // clipboard read gives up, after three seconds; a busy machine may take a few hundred
    // milliseconds to answer in any case, so the bound sits well between the two.
    void theMenuAnswersWhileAClipboardOwnerNeverDoes() {
        testing::ClipboardOwners owners;
        testing::ClipboardOwners::Manner silent;
        silent.answersTargets = false;
        owners.own(0, {{"UTF8_STRING", "never given"}}, silent);
        WAIT_VERIFY(owners.requests() > 0, 10000); // Velquin's history is reading it
        qint64 longest = 0;
        QStringList times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            QVERIFY(layout());
            longest = std::max(longest, clock.elapsed());
            times << QString::number(clock.elapsed());
        }
        QVERIFY2(longest < 1000, qPrintable("GetLayout took " + times.join(", ") + " ms"));
    }

    // The panel shows a history entry by its short title; choosing it types the whole text.
    void aHistoryEntryTypesItsWholeText() {
        const QString copied = "A history entry, longer than its title can show\nand on two lines";
        QGuiApplication::clipboard()->setText(copied);
        WAIT_COMPARE(historyLabels().value(0).size(), 41, 10000); // 40 characters and the ellipsis
        testing::ReceiverWindow receiver(dir_.filePath("typed.txt"), {});
        QVERIFY(receiver.ready());
        const auto menu = layout();
        QVERIFY(menu);
        const MenuNode* entry = &menu->find(text("menu.history"))->children.first();
        QVERIFY(entry->label().endsWith(QChar(0x2026)));
        QVERIFY(click(entry->id));
        WAIT_VERIFY2(receiver.text() == copied,
                     qPrintable(testing::textDifference(receiver.text(), copied)), 60000);
    }

    // Whatever a peer sends, Velquin answers and keeps its menu.
    void aPeerSendsNonsense_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("eventId");
        QTest::newRow("unknown id") << 99999 << "clicked";
        QTest::newRow("negative id") << -7 << "clicked";
        QTest::newRow("unknown event") << 0 << "exploded";
        QTest::newRow("empty event") << 1 << "";
    }
    void aPeerSendsNonsense() {
        QFETCH(int, id);
        QFETCH(QString, eventId);
        const QDBusMessage::MessageType answer = event(id, eventId);
        QVERIFY2(answer == QDBusMessage::ReplyMessage || answer == QDBusMessage::ErrorMessage,
                 qPrintable(QString::number(answer)));
        const auto menu = layout();
        QVERIFY(menu);
        QCOMPARE(menu->children.value(2).label(), text("menu.type"));
    }

    // A panel that restarts forgets its items: Velquin's comes back by itself.
    void thePanelRestarts() {
        watcher_.stop();
        QVERIFY(watcher_.items.isEmpty());
        QVERIFY(watcher_.start());
        WAIT_VERIFY(!item().first.isEmpty(), 20000);
        const auto menu = layout();
        QVERIFY(menu);
        QCOMPARE(menu->children.value(2).label(), text("menu.type"));
    }
};

QTEST_MAIN(TrayEndToEndTest)
#include "TrayEndToEndTest.moc"
