// The clipboard history on Wayland desktops: where they offer data control (headless sway and KDE
// Plasma) it follows what other applications copy while Velquin has no window at all, and keeps
// out what password managers mark, what is not text, what is too long, and offers that go away
// while being read; on GNOME, which offers none, it follows Wayland copies through Xwayland, and
// on GNOME 48 and later through the portal's clipboard on the typing session.

#include "DataControlOwner.h"
#include "HeadlessGnome.h"
#include "HeadlessKWin.h"
#include "HeadlessSway.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XServers.h"
#include "freedesktop/PortalClipboard.h"
#include "freedesktop/PortalKeyboard.h"
#include "history/ClipboardHistory.h"
#include "wayland/DataControlClipboard.h"
#include "x11/X11Clipboard.h"

#include <QtTest>
#include <csignal>

using namespace velquin;
using namespace std::chrono_literals;
using Formats = QList<QPair<QByteArray, QByteArray>>;

class WaylandHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessDesktop> desktop_;
    std::unique_ptr<testing::DataControlOwner> owner_;
    std::unique_ptr<DataControlClipboard> clipboard_;
    std::unique_ptr<ClipboardHistory> history_;

    std::unique_ptr<QSignalSpy> changes_;

    /// Copies `formats` and waits until the history has read the change.
    bool copied(const Formats& formats) {
        const qsizetype before = changes_->count();
        if (!owner_->copy(formats)) {
            qWarning("the desktop took no copy");
            return false;
        }
        return QTest::qWaitFor([&] { return changes_->count() > before && history_->isSettled(); },
                               10000);
    }

private slots:
    void initTestCase() {
        // A reader that has read enough closes its end while the owner still writes.
        std::signal(SIGPIPE, SIG_IGN);
    }

    void followsCopiesAndKeepsOutWhatItMust_data() {
        QTest::addColumn<QString>("desktop");
        QTest::newRow("sway") << "sway";
        QTest::newRow("plasma") << "plasma";
    }

    void followsCopiesAndKeepsOutWhatItMust() {
        QFETCH(QString, desktop);
        if (desktop == "sway")
            desktop_ = std::make_unique<testing::HeadlessSway>();
        else
            desktop_ = std::make_unique<testing::HeadlessKWin>();
        const auto stop = qScopeGuard([&] {
            history_.reset();
            changes_.reset();
            clipboard_.reset();
            owner_.reset();
            desktop_.reset();
        });
        QVERIFY2(desktop_->started(), qPrintable(desktop_->failure()));
        owner_ = std::make_unique<testing::DataControlOwner>(desktop_->socketPath());
        QVERIFY2(owner_->valid(), "the desktop offers no data control");
        clipboard_ = std::make_unique<DataControlClipboard>(desktop_->socketPath());
        QVERIFY(clipboard_->valid());
        changes_ = std::make_unique<QSignalSpy>(clipboard_.get(), &Clipboard::changed);
        history_ = std::make_unique<ClipboardHistory>(*clipboard_, 10);
        history_->start(0ms);

        const QByteArray text = "text/plain;charset=utf-8";
        QVERIFY(copied({{text, "first"}}));
        QVERIFY(copied({{text, "second"}, {"text/html", "<b>second</b>"}}));
        WAIT_COMPARE(history_->items(), (QStringList{"second", "first"}), 5000);

        // What a password manager copies, however many formats come with it.
        Formats secret{{text, "hunter2"},
                       {ClipboardHistory::passwordManagerHint.toUtf8(), "secret"}};
        for (int i = 0; i < 500; ++i)
            secret.append({"application/x-velquin-test-" + QByteArray::number(i), "x"});
        QVERIFY(copied(secret));
        // Only pictures, no text.
        QVERIFY(copied({{"image/png", QByteArray(4096, '\x89')}}));
        // A text longer than the history keeps (2 MiB of it, more than a million characters).
        QVERIFY(copied({{text, QByteArray(2 << 20, 'a')}}));
        QCOMPARE(history_->items(), (QStringList{"second", "first"}));

        // An owner that goes away: the history reads nothing from it and goes on.
        QVERIFY(owner_->copy({{text, "gone"}}));
        QVERIFY(owner_->withdraw());
        WAIT_VERIFY(history_->isSettled(), 10000);
        QVERIFY(copied({{text, "third"}}));
        WAIT_COMPARE(history_->items().first(), QString("third"), 5000);
        QVERIFY(!history_->items().contains("hunter2"));
    }

    void gnomeFollowsWaylandCopiesThroughXwayland() {
        testing::HeadlessGnome gnome;
        QVERIFY2(gnome.started(), qPrintable(gnome.failure()));
        // Velquin's X11 connection goes to GNOME's Xwayland, as in a GNOME session.
        const QProcessEnvironment environment = gnome.environment();
        const testing::ScopedEnv display("DISPLAY", environment.value("DISPLAY").toLocal8Bit());
        const testing::ScopedEnv authority("XAUTHORITY",
                                           environment.value("XAUTHORITY").toLocal8Bit());
        X11Clipboard clipboard;
        ClipboardHistory history(clipboard, 10);
        history.start(0ms);
        for (const QByteArray text : {"from wayland", "and again"}) {
            QVERIFY2(gnome.run("wl-copy", {}, text), "wl-copy could not copy");
            WAIT_VERIFY2(!history.items().isEmpty() && history.items().first() == text,
                         qPrintable("the history holds: " + history.items().join(" | ")), 10000);
        }
        QCOMPARE(history.items(), (QStringList{"and again", "from wayland"}));
    }

    void gnomeFollowsCopiesThroughThePortalOnceTypingIsAllowed() {
        testing::HeadlessGnome gnome;
        QVERIFY2(gnome.started(), qPrintable(gnome.failure()));
        if (!PortalClipboard::offeredBy(gnome.bus()))
            QSKIP("This GNOME's portal offers no clipboard (GNOME 48 and later do: "
                  "scripts/debian13.sh runs this)");
        const QProcessEnvironment environment = gnome.environment();
        const testing::ScopedEnv display("DISPLAY", environment.value("DISPLAY").toLocal8Bit());
        const testing::ScopedEnv authority("XAUTHORITY",
                                           environment.value("XAUTHORITY").toLocal8Bit());
        PortalKeyboard keyboard(gnome.bus(), QString(), [](const QString&) {});
        keyboard.requestClipboard();
        PortalClipboard clipboard(gnome.bus(), keyboard, std::make_unique<X11Clipboard>());
        // One dialog, for typing and the clipboard.
        keyboard.askConsent();
        QVERIFY2(gnome.allowRemoteControl(), qPrintable(gnome.failure()));
        WAIT_VERIFY2(clipboard.active(), "the desktop gave no clipboard with the typing session",
                     20000);

        ClipboardHistory history(clipboard, 10);
        history.start(0ms);
        const auto holds = [&](const QString& text) {
            return !history.items().isEmpty() && history.items().first() == text;
        };
        for (const QByteArray text : {"through the portal é€", "and again"}) {
            QVERIFY2(gnome.run("wl-copy", {}, text), "wl-copy could not copy");
            WAIT_VERIFY2(holds(text),
                         qPrintable("the history holds: " + history.items().join(" | ")), 10000);
        }
        // A window copies as a password manager does: kept out.
        QProcess paste;
        paste.setProcessEnvironment(environment);
        QString pasted;
        // Waited for with the events going: pasting what Velquin copied needs them.
        const auto pastes = [&](const QString& expected) {
            paste.start("wl-paste", {"--no-newline"});
            const bool ended =
                QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, 5000);
            if (!ended) {
                paste.kill();
                paste.waitForFinished(1000);
            }
            pasted = ended ? QString::fromUtf8(paste.readAll()) : QString();
            return pasted == expected;
        };
        QSignalSpy changes(&clipboard, &Clipboard::changed);
        QTemporaryDir dir;
        QFile secret(dir.filePath("secret.txt"));
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("hunter2") == 7);
        secret.close();
        // From an X11 window (through Xwayland), which may copy whether it has the focus or not.
        QProcessEnvironment x11 = environment;
        x11.insert("QT_QPA_PLATFORM", "xcb");
        auto manager = testing::readyReceiver(dir.filePath("out.txt"), x11,
                                              testing::ReceiverWindow::Toolkit::qt,
                                              {"--clipboard", secret.fileName(), "--concealed"});
        QVERIFY(manager);
        WAIT_VERIFY2(pastes("hunter2"), qPrintable("the clipboard holds \"" + pasted + "\""),
                     10000);
        WAIT_VERIFY2(!changes.isEmpty() && history.isSettled(), "the history saw no change", 10000);
        QVERIFY2(holds("and again"),
                 qPrintable("the history holds: " + history.items().join(" | ")));

        // What Velquin copies (a capture) reaches the other applications.
        clipboard.setString("captured by Velquin");
        WAIT_VERIFY2(pastes("captured by Velquin"),
                     qPrintable("another application pastes \"" + pasted + "\""), 10000);
    }
};

QTEST_GUILESS_MAIN(WaylandHistoryTest)
#include "WaylandHistoryTest.moc"
