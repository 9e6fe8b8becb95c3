// The selected text read through the accessibility bus on a Wayland desktop (headless GNOME): a
// GTK 3 window running as a native Wayland client, its text selected.

#include "HeadlessGnome.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "freedesktop/AtspiSelectedText.h"

#include <QDBusReply>
#include <QtTest>

using namespace velquin;

class WaylandSelectedTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void theSelectionOfAGtkWaylandWindow() {
        // Declared before the window and the reader, so it is destroyed after them and the desktop
        // outlives its clients.
        testing::HeadlessGnome gnome;
        QVERIFY2(gnome.started(), qPrintable(gnome.failure()));
        QProcessEnvironment environment = gnome.environment();
        // Keeps GTK from connecting through Xwayland, which would leave the Wayland case untested.
        environment.insert("GDK_BACKEND", "wayland");
        environment.insert("NO_AT_BRIDGE", "0");
        const auto window = testing::readyReceiver(
            dir_.filePath("shown.txt"), environment, testing::ReceiverWindow::Toolkit::gtk,
            {"--show", "  Selected on Wayland\n", "--select"});
        QVERIFY2(window, "the GTK window did not come up");

        // Accessibility traffic runs on a bus of its own; this call on the desktop's session bus
        // returns its address.
        const QDBusReply<QString> address = gnome.bus().call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        QVERIFY2(address.isValid(), "the desktop has no accessibility bus");
        AtspiSelectedText reader(address.value(), 2000);
        std::optional<QString> read;
        // The window can be up before its selection is readable, so each attempt reads again and
        // the first value found is kept for the comparison.
        WAIT_VERIFY2((read = reader.selectedText()).has_value(), "nothing selected was read",
                     15000);
        // The window shows two leading spaces and a line break, which the reader must trim.
        QCOMPARE(*read, QString("Selected on Wayland"));
    }
};

QTEST_GUILESS_MAIN(WaylandSelectedTextTest)
#include "WaylandSelectedTextTest.moc"
