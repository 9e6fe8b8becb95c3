// Velquin on a GNOME desktop (headless GNOME Shell) as a native Wayland client: it types through
// the desktop portal's RemoteDesktop keyboard into Qt and GTK windows, on the layout in use, once
// the user allowed it in the desktop's dialog, which this portal shows once per session.

#include "AccessibleTree.h"
#include "HeadlessGnome.h"
#include "ReceiverWindow.h"
#include "TypingCorpus.h"
#include "WaitFor.h"

#include <QDBusConnectionInterface>
#include <QtTest>

using namespace velquin;
using Toolkit = testing::ReceiverWindow::Toolkit;

Q_DECLARE_METATYPE(Toolkit)

namespace {

constexpr std::uint32_t controlKey = 29, altKey = 56, vKey = 47; // evdev

} // namespace

class GnomeTypingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessGnome> gnome_;
    QTemporaryDir dir_;
    QProcess velquin_;
    QByteArray layout_;
    bool allowed_ = false;
    bool shortcutsThroughThePortal_ = false;
    bool shortcutsTaken_ = false;

    std::unique_ptr<testing::ReceiverWindow> newReceiver(Toolkit toolkit, const QString& name) {
        return testing::readyReceiver(dir_.filePath("typed-" + name + ".txt"),
                                      gnome_->environment(), toolkit);
    }

    /// Puts `text` on the desktop's clipboard, as another application copies it.
    bool copy(const QString& text) {
        return gnome_->run("wl-copy", {"--type", "text/plain;charset=utf-8"}, text.toUtf8());
    }

    /// Types the clipboard as the user's command does; the first run of Velquin's session waits
    /// for the desktop's question, which the test answers.
    void typeClipboard() {
        QVERIFY(gnome_->run(VELQUIN_BINARY, {"--type-clipboard"}));
        if (!allowed_) {
            QVERIFY2(gnome_->allowRemoteControl(), qPrintable(gnome_->failure()));
            allowed_ = true;
        }
    }

    void startDesktop(const QByteArray& layout) {
        stopDesktop();
        layout_ = layout;
        allowed_ = false;
        gnome_ = std::make_unique<testing::HeadlessGnome>(layout);
        QVERIFY2(gnome_->started(), qPrintable(gnome_->failure()));

        // Velquin's desktop file, installed for the user: the portal knows an application by it.
        QDir().mkpath(gnome_->dataHome() + "/applications");
        QFile entry(gnome_->dataHome() + "/applications/app.velquin.Velquin.desktop");
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Velquin\nExec=" VELQUIN_BINARY "\n");
        entry.close();

        // The user's settings, GNOME's and Velquin's, in one place: Velquin reads which layout
        // is in use from GNOME's.
        const QString config = gnome_->configHome();
        QVERIFY(testing::writeVelquinSettings(config, "typingSpeed=fast\n"));
        QProcessEnvironment environment =
            testing::velquinEnvironment(config, gnome_->environment());
        // Its windows on the accessibility bus, as with a screen reader running.
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        velquin_.setProcessEnvironment(environment);
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        WAIT_VERIFY2(gnome_->bus().interface()->isServiceRegistered("app.velquin.Velquin"),
                     "Velquin did not come up on the GNOME desktop", 30000);
        // Where GNOME's portal keeps shortcuts (GNOME 48), it asks the user to add Velquin's,
        // and says so once GNOME Shell has taken their keys.
        shortcutsTaken_ = false;
        QVERIFY(gnome_->bus().connect(QString(), "/org/freedesktop/portal/desktop",
                                      "org.freedesktop.impl.portal.GlobalShortcuts",
                                      "ShortcutsChanged", this, SLOT(takeShortcuts())));
        QFile portal("/usr/share/xdg-desktop-portal/portals/gnome.portal");
        shortcutsThroughThePortal_ =
            portal.open(QIODevice::ReadOnly) && portal.readAll().contains("portal.GlobalShortcuts");
        if (shortcutsThroughThePortal_)
            QVERIFY2(gnome_->answerDialog("Add"), qPrintable(gnome_->failure()));
    }
    void stopDesktop() {
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
        gnome_.reset();
    }

public slots:
    void takeShortcuts() { shortcutsTaken_ = true; }

private slots:
    void cleanupTestCase() { stopDesktop(); }

    void typesTheTextExactly_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<Toolkit>("toolkit");
        // The second window of each desktop is typed into without a question: Velquin keeps the
        // session the user allowed.
        for (const char* layout : {"us", "fr", "de"}) {
            QTest::addRow("%s, Qt", layout) << layout << Toolkit::qt;
            QTest::addRow("%s, GTK", layout) << layout << Toolkit::gtk;
        }
    }
    void typesTheTextExactly() {
        QFETCH(QString, layout);
        QFETCH(Toolkit, toolkit);
        const QString text = testing::layoutCorpus(layout);
        QVERIFY(testing::asciiCorpus().size() > 300);
        if (layout_ != layout.toLatin1()) {
            startDesktop(layout.toLatin1());
            if (QTest::currentTestFailed())
                return;
        }
        const auto receiver =
            newReceiver(toolkit, layout + (toolkit == Toolkit::qt ? "-qt" : "-gtk"));
        QVERIFY2(receiver, "the receiving window did not come up");
        QVERIFY(copy(text));
        typeClipboard();
        const QString expected = QString(text).replace("\r\n", "\n");
        WAIT_VERIFY2(receiver->text() == expected,
                     qPrintable(testing::textDifference(receiver->text(), expected)), 90000);
    }

    void theShortcutChordStartsARun() {
        if (layout_ != "us")
            startDesktop("us");
        QVERIFY(!QTest::currentTestFailed());
        if (!shortcutsThroughThePortal_)
            QSKIP("This GNOME has no shortcuts portal: users bind Velquin's commands in GNOME's "
                  "keyboard settings (see theGeneralTabAddsGnomesKeybindings)");
        const auto receiver = newReceiver(Toolkit::qt, "shortcut");
        QVERIFY2(receiver, "the receiving window did not come up");
        const QString text = "Typed by the shortcut.";
        QVERIFY(copy(text));
        WAIT_VERIFY2(shortcutsTaken_, "GNOME's portal did not say it took the shortcuts' keys",
                     20000);
        // Ctrl+Alt+V on the seat's keyboard, the keys some milliseconds apart as a hand presses
        // them: pressed within one millisecond, GNOME 48 matched V before Ctrl and Alt were
        // down, and no shortcut fired. Under load GNOME Shell may still match nothing (it sent
        // no AcceleratorActivated, as dbus-monitor showed): the chord is pressed again, as a
        // user would, while nothing came of it; a run in progress would refuse a second one.
        auto& keyboard = gnome_->keyboard();
        bool fired = false;
        int attempts = 0;
        while (!fired && ++attempts <= 3) {
            for (const std::uint32_t key : {controlKey, altKey, vKey}) {
                QVERIFY(keyboard.key(key, true));
                QTest::qWait(50);
            }
            for (const std::uint32_t key : {vKey, altKey, controlKey})
                QVERIFY(keyboard.key(key, false));
            const int wait = attempts < 3 ? 15000 : 30000;
            fired = allowed_ ? QTest::qWaitFor([&] { return !receiver->text().isEmpty(); }, wait)
                             : gnome_->allowRemoteControl(wait);
        }
        QVERIFY2(fired, qPrintable(allowed_ ? QString("nothing was typed") : gnome_->failure()));
        allowed_ = true;
        WAIT_VERIFY2(receiver->text() == text,
                     qPrintable(testing::textDifference(receiver->text(), text)), 30000);
    }

    // Where GNOME keeps no shortcuts for applications, Velquin offers to write GNOME's own custom
    // keybindings, even when another desktop's portal back end, installed beside GNOME's, offers
    // shortcuts it cannot take here.
    void theGeneralTabAddsGnomesKeybindings() {
        if (layout_ != "us")
            startDesktop("us");
        QVERIFY(!QTest::currentTestFailed());
        if (shortcutsThroughThePortal_)
            QSKIP("This GNOME keeps shortcuts for applications through its portal");
        QVERIFY(gnome_->run(VELQUIN_BINARY, {"--settings"}));
        const QDBusConnection session = gnome_->bus("settings-reader");
        std::optional<testing::AccessibleNode> add;
        QList<testing::AccessibleNode> seen;
        WAIT_VERIFY2(([&] {
                         const auto nodes =
                             testing::AccessibleTree::read(velquin_.processId(), 20000, session);
                         seen = nodes.value_or(QList<testing::AccessibleNode>{});
                         add = testing::AccessibleTree::find(seen, "Add to GNOME", "push button");
                         return add.has_value();
                     }()),
                     qPrintable("no \"Add to GNOME\" in the settings: " +
                                testing::AccessibleTree::summary(seen)),
                     30000);
        QVERIFY(testing::AccessibleTree::press(*add, true, 15000, session));
        // Both keybindings, each with its name, command and keys, written to GNOME's settings.
        QFile keyfile(gnome_->configHome() + "/glib-2.0/settings/keyfile");
        QString written;
        WAIT_VERIFY2(([&] {
                         written = keyfile.open(QIODevice::ReadOnly)
                                       ? QString::fromUtf8(keyfile.readAll())
                                       : QString();
                         keyfile.close();
                         written = written.mid(written.indexOf("[org/gnome/settings-daemon"));
                         return written.contains("command='" VELQUIN_BINARY " --type-clipboard'\n"
                                                 "binding='<Control><Alt>v'") &&
                                written.contains("command='" VELQUIN_BINARY " --capture'\n"
                                                 "binding='<Control><Alt>c'");
                     }()),
                     qPrintable("GNOME's settings hold:\n" + written), 20000);
    }
};

QTEST_MAIN(GnomeTypingTest)
#include "GnomeTypingTest.moc"
