// Velquin typing into a window whose system reads the keys with another layout than this
// computer's, as a virtual machine's console does: a nested X server (Xephyr) stands for the
// guest, with a layout of its own, and a window inside it receives. For pairs of (this computer,
// guest) layouts the guest gets the text exactly; a character the guest's layout lacks types
// nothing; a rule for the guest's application picks its layout, while an ordinary window of this
// computer gets this computer's.

#include "ClipboardOwners.h"
#include "FakeNotificationServer.h"
#include "FakeStatusNotifierWatcher.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "XServers.h"
#include "i18n/Localization.h"

#include <QDBusConnectionInterface>
#include <QtTest>

using namespace velquin;

namespace {

/// Every printable ASCII character, with a line break and a tab.
QString asciiCorpus() {
    QString text;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        text += QChar(c);
    return text + "\nend\tof line";
}

/// What each guest layout types beyond ASCII: its accented letters, those of its dead keys and its
/// AltGr symbols.
QString extras(const QString& guest) {
    if (guest == "fr")
        return QStringLiteral("\nàéèùç ÀÉÈ êâîôû ëïüÿ ÊÂÎÔÛ Ë €²µ§°¤ £");
    if (guest == "de")
        return QStringLiteral("\näöüß ÄÖÜ áéíóú àèìòù âêîôû €µ§°²³ `^");
    return {};
}

} // namespace

class GuestLayoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fakes::FakeNotificationServer notifications_;
    fakes::FakeStatusNotifierWatcher tray_;
    std::unique_ptr<testing::ClipboardOwners> clipboard_;
    QProcess velquin_;

    /// The guest: a nested X server with `layout`, a window inside it that has the focus, and
    /// the nested server's window focused on this computer's display.
    struct Guest {
        std::unique_ptr<testing::ExtraXServer> server;
        std::unique_ptr<testing::ReceiverWindow> receiver;
    };
    Guest startGuest(const QString& layout, const QString& name) {
        Guest guest;
        guest.server = std::make_unique<testing::ExtraXServer>(
            QStringList{"-screen", "640x400", "-ac"}, QStringLiteral("Xephyr"));
        if (!guest.server->started())
            return {};
        QProcessEnvironment inside = QProcessEnvironment::systemEnvironment();
        inside.insert("DISPLAY", guest.server->display());
        inside.insert("QT_QPA_PLATFORM", "xcb");
        guest.receiver = testing::readyReceiver(dir_.filePath("guest-" + name + ".txt"), inside);
        if (!guest.receiver || !focusNestedServer())
            return {};
        // Xephyr takes this computer's keymap when its window gets the focus: the guest's own
        // comes after.
        if (!testing::run("setxkbmap", {"-display", guest.server->display(), layout}))
            return {};
        return guest;
    }

    /// Gives the nested server's window the focus on this computer's display, as a click does.
    static bool focusNestedServer() {
        QProcess search;
        search.start("xdotool", {"search", "--class", "Xephyr"});
        if (!search.waitForFinished(10000))
            return false;
        const QString window = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
        return !window.isEmpty() &&
               testing::run("xdotool", {"windowfocus", "--sync", window.section('\n', -1)});
    }

    bool typeClipboard(const QStringList& extra = {}) {
        QProcess command;
        command.setProcessEnvironment(velquin_.processEnvironment());
        command.start(VELQUIN_BINARY, QStringList{"--type-clipboard"} + extra);
        return command.waitForFinished(45000) && command.exitCode() == 0;
    }

    bool notified(const char* title) const {
        return std::any_of(notifications_.notifications.cbegin(),
                           notifications_.notifications.cend(),
                           [&](const auto& n) { return n.summary == text(title); });
    }

private slots:
    void initTestCase() {
        installInterfaceLanguage("en");
        QVERIFY(tray_.start());
        QVERIFY(notifications_.start());
        clipboard_ = std::make_unique<testing::ClipboardOwners>();
        // Windows of the nested server's application read French keys.
        const QString config = dir_.filePath("config");
        // The normal pace: a nested X server starved of the processor (a loaded machine) takes
        // the fast one's key events out of step with their modifiers; what this test checks is
        // the guest's keys, whatever the pace.
        QVERIFY(testing::writeVelquinSettings(config, "typingSpeed=normal\n"));
        {
            QSettings rules(config + "/velquin/velquin.conf", QSettings::IniFormat);
            rules.beginWriteArray("typingLayoutRules", 1);
            rules.setArrayIndex(0);
            rules.setValue("windowClass", "Xephyr");
            rules.setValue("layout", "fr");
            rules.endArray();
        }
        velquin_.setProcessEnvironment(testing::velquinEnvironment(config));
        velquin_.setProcessChannelMode(QProcess::ForwardedChannels);
        velquin_.start(VELQUIN_BINARY, {});
        QVERIFY(velquin_.waitForStarted());
        auto* bus = QDBusConnection::sessionBus().interface();
        WAIT_VERIFY2(bus->isServiceRegistered("app.velquin.Velquin") &&
                         notifications_.informationRequests > 0,
                     "Velquin did not come up", 30000);
    }

    void cleanupTestCase() {
        testing::run("setxkbmap", {"us"});
        if (velquin_.state() != QProcess::NotRunning) {
            velquin_.terminate();
            QVERIFY(testing::awaitExit(velquin_, 10000));
            QCOMPARE(velquin_.exitCode(), 0);
        }
    }

    void theGuestGetsTheTextExactly_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("guest");
        QTest::newRow("us to fr") << "us"
                                  << "fr";
        QTest::newRow("us to de") << "us"
                                  << "de";
        QTest::newRow("fr to us") << "fr"
                                  << "us";
        QTest::newRow("de to fr") << "de"
                                  << "fr";
        QTest::newRow("fr to de") << "fr"
                                  << "de";
        QTest::newRow("ch to us") << "ch"
                                  << "us";
    }
    void theGuestGetsTheTextExactly() {
        QFETCH(QString, host);
        QFETCH(QString, guest);
        QVERIFY(testing::run("setxkbmap", {host}));
        const Guest inside = startGuest(guest, host + "-" + guest);
        QVERIFY2(inside.receiver, "the guest did not come up");
        const QString corpus = asciiCorpus() + extras(guest);
        clipboard_->own(0, {{"UTF8_STRING", corpus.toUtf8()}});
        QVERIFY(typeClipboard({"--layout", guest}));
        WAIT_VERIFY2(inside.receiver->text() == corpus,
                     qPrintable(testing::textDifference(inside.receiver->text(), corpus)), 60000);
    }

    void aCharacterTheGuestLacksTypesNothing() {
        QVERIFY(testing::run("setxkbmap", {"fr"}));
        const Guest inside = startGuest("us", "lacking");
        QVERIFY2(inside.receiver, "the guest did not come up");
        notifications_.notifications.clear();
        clipboard_->own(0, {{"UTF8_STRING", QString("Un café au lait").toUtf8()}});
        QVERIFY(typeClipboard({"--layout", "us"}));
        WAIT_VERIFY2(notified("notify.targetLacks.title"), "no word of the missing é", 20000);
        QCOMPARE(inside.receiver->text(), QString());
    }

    void theRuleTypesForTheGuestAndThisComputerForAnOrdinaryWindow() {
        QVERIFY(testing::run("setxkbmap", {"de"}));
        const QString text = asciiCorpus() + extras("fr");
        clipboard_->own(0, {{"UTF8_STRING", text.toUtf8()}});
        {
            const Guest inside = startGuest("fr", "rule");
            QVERIFY2(inside.receiver, "the guest did not come up");
            QVERIFY(typeClipboard());
            WAIT_VERIFY2(inside.receiver->text() == text,
                         qPrintable(testing::textDifference(inside.receiver->text(), text)), 60000);
        }
        // A window of this computer's, in the same session: its own layout, German.
        auto ordinary = testing::readyReceiver(dir_.filePath("ordinary.txt"),
                                               QProcessEnvironment::systemEnvironment());
        QVERIFY(ordinary);
        clipboard_->own(0, {{"UTF8_STRING", text.toUtf8()}});
        QVERIFY(typeClipboard());
        WAIT_VERIFY2(ordinary->text() == text,
                     qPrintable(testing::textDifference(ordinary->text(), text)), 60000);
    }
};

QTEST_MAIN(GuestLayoutTest)
#include "GuestLayoutTest.moc"
