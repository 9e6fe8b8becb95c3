// The clipboard through the desktop portal's Clipboard interface on the typing session, against a
// portal on the test's bus that answers as GNOME 48's does: the fallback serves until the session
// opens with the clipboard, then the portal's owner changes and reads, Velquin's own copies served
// to others, and the fallback again once the session closes.

#include "freedesktop/PortalClipboard.h"
#include "FakeRemoteDesktopPortal.h"
#include "TypingFakes.h"
#include "WaitFor.h"
#include "freedesktop/PortalKeyboard.h"

#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace velquin;

namespace {

const QString utf8Text = QStringLiteral("text/plain;charset=utf-8");
// The format KDE's clipboard tools look for to keep passwords out of their history; its content is
// then "secret".
const QString passwordHint = QStringLiteral("x-kde-passwordManagerHint");

/// A portal, the typing session on it and the clipboard, its fallback in memory.
struct Desktop {
    explicit Desktop(int readDeadline = 2000) {
        // Has to come before open(), so that the clipboard is asked for on the session before it
        // starts.
        keyboard.requestClipboard();
        auto memory = std::make_unique<fakes::FakeClipboard>();
        // Ownership moves to the PortalClipboard just below; this plain pointer lets a test copy
        // into the fallback and is good only while `clipboard` lives.
        fallback = memory.get();
        clipboard = std::make_unique<PortalClipboard>(QDBusConnection::sessionBus(), keyboard,
                                                      std::move(memory), readDeadline);
        // Watches from here on, so `changes` starts at zero whatever the constructor did.
        changes = std::make_unique<QSignalSpy>(clipboard.get(), &Clipboard::changed);
    }
    // Opens the session without typing anything. The wait keeps the event loop running, which the
    // portal needs as it is served from this thread. False after 10 seconds, also when the session
    // opens without the clipboard.
    bool open() {
        keyboard.askConsent();
        return QTest::qWaitFor([this] { return clipboard->active(); }, 10000);
    }
    /// Reads the clipboard as the history does, waiting for the answer.
    std::optional<ClipboardContent> read(const QStringList& dataTypes = {},
                                         qsizetype maximumTextLength = 1000) {
        // Two levels: the outer optional says whether the callback ran, the inner one is what it
        // was given, where nullopt means that nothing could be read.
        std::optional<std::optional<ClipboardContent>> answer;
        clipboard->read(dataTypes, maximumTextLength,
                        [&](const std::optional<ClipboardContent>& content) { answer = content; });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) {
            qWarning("the read never ended");
            return std::nullopt;
        }
        return *answer;
    }

    // The order of the members counts: they are destroyed from the last to the first, so the spy
    // goes before the clipboard, the clipboard before the keyboard it was given, and the portal
    // last.
    fakes::FakeRemoteDesktopPortal portal{2, true};
    // No stored token, and new ones are dropped: each Desktop starts without an earlier consent.
    PortalKeyboard keyboard{QDBusConnection::sessionBus(), QString(), [](const QString&) {}};
    fakes::FakeClipboard* fallback = nullptr;
    std::unique_ptr<PortalClipboard> clipboard;
    std::unique_ptr<QSignalSpy> changes;
};

} // namespace

// Each test has a Desktop of its own, so its changes are counted from zero. Taking over from the
// fallback counts as one change, which is why the first new owner after open() brings the count to
// 2.
class PortalClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The fake owner's writes go on when Velquin has read enough and closed its end.
        std::signal(SIGPIPE, SIG_IGN);
    }

    void theFallbackServesUntilTheSessionOpensWithTheClipboard() {
        Desktop desktop;
        QVERIFY(desktop.portal.start());
        // Asked off this thread, which serves the portal.
        std::atomic<int> offered{-1};
        std::thread asking(
            [&] { offered = PortalClipboard::offeredBy(QDBusConnection::sessionBus()); });
        // -1 stands for no answer yet; the bool turns into 0 or 1, so a "no" ends the wait as well
        // and fails at the comparison below.
        WAIT_VERIFY(offered >= 0, 10000);
        asking.join();
        QCOMPARE(offered.load(), 1);
        desktop.fallback->copy("through Xwayland");
        // A change of the fallback is passed on as the clipboard's own while the fallback serves.
        QCOMPARE(desktop.changes->count(), 1);
        QCOMPARE(desktop.read().value().text, std::optional<QString>("through Xwayland"));

        QVERIFY2(desktop.open(), "the portal's clipboard never took over");
        // Asked for with the keyboard, before the session started: one consent for both.
        QCOMPARE(desktop.portal.clipboard->requestedFor, QStringList{desktop.portal.session()});
        QCOMPARE(desktop.portal.startsWithClipboard, 1);
        QCOMPARE(desktop.changes->count(), 2); // the switch may have brought another content
        // The fallback no longer speaks for the clipboard.
        desktop.fallback->copy("not told");
        QCOMPARE(desktop.changes->count(), 2);
        // Stored before the change is announced, so that it is there for whoever reads at once.
        // The four characters take seven bytes in UTF-8, so a wrong decoding would show.
        desktop.portal.clipboard->content.insert(utf8Text, QString("hé €").toUtf8());
        desktop.portal.ownerChanged({utf8Text, "TEXT"});
        WAIT_COMPARE(desktop.changes->count(), 3, 5000);
        QCOMPARE(desktop.read().value().text, std::optional<QString>("hé €"));
    }

    void readsWhatTheOwnerOffers_data() {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("written"); // the formats the owner writes
        QTest::addColumn<QStringList>("dataTypes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("hintRead");
        QTest::newRow("text") << QStringList{utf8Text} << QStringList{utf8Text} << QStringList{}
                              << true << std::optional<QString>("copied") << false;
        QTest::newRow("a password manager's mark")
            << QStringList{utf8Text, passwordHint} << QStringList{utf8Text, passwordHint}
            << QStringList{passwordHint} << true << std::optional<QString>("copied") << true;
        // The mark is asked for but not offered: the read still succeeds, with neither text nor
        // mark.
        QTest::newRow("pictures only")
            << QStringList{"image/png"} << QStringList{"image/png"} << QStringList{passwordHint}
            << true << std::optional<QString>() << false;
        QTest::newRow("an owner that never writes")
            << QStringList{utf8Text} << QStringList{} << QStringList{} << false
            << std::optional<QString>() << false;
        // The text arrives but its mark does not. The whole read then gives nothing, as the text
        // alone would pass for an ordinary copy.
        QTest::newRow("a mark that is never written")
            << QStringList{utf8Text, passwordHint} << QStringList{utf8Text}
            << QStringList{passwordHint} << false << std::optional<QString>() << false;
    }
    void readsWhatTheOwnerOffers() {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, written);
        QFETCH(QStringList, dataTypes);
        QFETCH(bool, answered);
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, hintRead);
        // Shorter than the usual 2000, so that the rows without an answer end soon.
        Desktop desktop(500);
        QVERIFY(desktop.portal.start());
        QVERIFY(desktop.open());
        // Only these formats get content; one that is offered but missing here is never written by
        // the owner.
        for (const QString& type : written)
            desktop.portal.clipboard->content.insert(
                type, type == passwordHint ? QByteArray("secret") : QByteArray("copied"));
        desktop.portal.ownerChanged(offered);
        WAIT_COMPARE(desktop.changes->count(), 2, 5000);
        QElapsedTimer clock;
        clock.start();
        const std::optional<ClipboardContent> content = desktop.read(dataTypes);
        QCOMPARE(content.has_value(), answered);
        // Desktop::read() also returns nullopt when its own wait of 10 seconds runs out; the time
        // limit of 5 seconds tells that case from a real answer.
        if (!answered) {
            // Given up on at the deadline, not held for the owner.
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
            return;
        }
        // The types list the whole offer, including formats that were not read.
        QCOMPARE(content->types, offered);
        QCOMPARE(content->text, text);
        QCOMPARE(content->data.contains(passwordHint), hintRead);
        if (hintRead)
            QCOMPARE(content->data.value(passwordHint), QByteArray("secret"));
        // Pictures are never read.
        QVERIFY(!desktop.portal.clipboard->reads.contains("image/png"));
    }

    void aTextOverTheLimitIsLeftOut() {
        Desktop desktop;
        QVERIFY(desktop.portal.start());
        QVERIFY(desktop.open());
        // Far more than a Linux pipe holds by default (64 KiB), so the text cannot arrive in one
        // piece.
        desktop.portal.clipboard->content.insert(utf8Text, QByteArray(300000, 'x'));
        desktop.portal.ownerChanged({utf8Text});
        WAIT_COMPARE(desktop.changes->count(), 2, 5000);
        const std::optional<ClipboardContent> content = desktop.read({}, 1000);
        QVERIFY(content);
        // The content itself is still given, only without its text, so the reader learns that
        // something was copied.
        QCOMPARE(content->text, std::nullopt);
        // The limit is inclusive: 300000 characters pass a limit of 300000. The same copy can be
        // read again without a new owner.
        QCOMPARE(desktop.read({}, 300000).value().text->size(), 300000);
    }

    void aChangeDuringAReadGivesNothing() {
        Desktop desktop;
        QVERIFY(desktop.portal.start());
        QVERIFY(desktop.open());
        desktop.portal.clipboard->content.insert(utf8Text, "first");
        // Keeps the owner's write pending until release(), which leaves the read open for as long
        // as the test needs.
        desktop.portal.clipboard->heldBack = {utf8Text};
        desktop.portal.ownerChanged({utf8Text});
        WAIT_COMPARE(desktop.changes->count(), 2, 5000);
        std::optional<std::optional<ClipboardContent>> answer;
        desktop.clipboard->read({}, 1000, [&](const auto& content) { answer = content; });
        // The read must have reached the portal before the next change, or the test would only
        // show an ordinary read of the newer copy.
        WAIT_VERIFY(desktop.portal.clipboard->reads.contains(utf8Text), 5000);
        // Another copy comes while the first owner is still writing.
        desktop.portal.ownerChanged({utf8Text});
        WAIT_COMPARE(desktop.changes->count(), 3, 5000);
        desktop.portal.clipboard->release();
        WAIT_VERIFY2(answer, "the read never ended", 5000);
        // The callback ran, and with nothing: bytes from the earlier owner must not be taken for
        // the current copy.
        QCOMPARE(*answer, std::nullopt);
    }

    void velquinsOwnCopyIsServedToOthers() {
        Desktop desktop;
        QVERIFY(desktop.portal.start());
        QVERIFY(desktop.open());
        desktop.clipboard->setString("captured é");
        WAIT_COMPARE(desktop.portal.clipboard->selections.size(), 1, 5000);
        QVERIFY(desktop.portal.clipboard->selections.first()
                    .value("mime_types")
                    .toStringList()
                    .contains(utf8Text));
        // The copy goes to the portal alone while the session serves, not to both clipboards.
        QCOMPARE(desktop.fallback->content, std::nullopt);
        // `true` marks the session itself as the new owner, unlike the changes announced in the
        // other tests.
        desktop.portal.ownerChanged({utf8Text}, true);
        WAIT_COMPARE(desktop.changes->count(), 2, 5000);
        QCOMPARE(desktop.read().value().text, std::optional<QString>("captured é"));
        QVERIFY(desktop.portal.clipboard->reads.isEmpty()); // answered by Velquin itself

        // Another application pastes it.
        desktop.portal.transfer(utf8Text, 7);
        WAIT_VERIFY2(desktop.portal.clipboard->writesDone.contains(7), "the paste never ended",
                     5000);
        // The wait above only says that the transfer ended; this says that it ended well.
        QCOMPARE(desktop.portal.clipboard->writesDone.value(7), true);
        const int fd = desktop.portal.clipboard->writeEnds.value(7);
        // More room than needed: "captured é" is 11 bytes in UTF-8. The buffer is then cut to what
        // was read, so no trailing zeros spoil the comparison.
        QByteArray pasted(64, '\0');
        pasted.resize(::read(fd, pasted.data(), pasted.size()));
        ::close(fd);
        QCOMPARE(QString::fromUtf8(pasted), QString("captured é"));
    }

    void theFallbackServesAgainOnceTheSessionCloses() {
        Desktop desktop;
        QVERIFY(desktop.portal.start());
        QVERIFY(desktop.open());
        desktop.portal.closeSession();
        WAIT_VERIFY2(!desktop.clipboard->active(), "the closed session still serves", 5000);
        // One change for the portal taking over and one for the fallback coming back, as the
        // content may differ after either.
        QCOMPARE(desktop.changes->count(), 2);
        desktop.fallback->copy("back through Xwayland");
        QCOMPARE(desktop.changes->count(), 3);
        QCOMPARE(desktop.read().value().text, std::optional<QString>("back through Xwayland"));
    }

    void aSessionWithoutTheClipboardLeavesItToTheFallback() {
        Desktop desktop;
        desktop.portal.grantClipboard = false; // the user turned the dialog's switch off
        QVERIFY(desktop.portal.start());
        // open() would be no use here: it waits for active(), which stays false in this session.
        // The spy is in place before the question, so the signal cannot be missed.
        QSignalSpy opened(&desktop.keyboard, &PortalKeyboard::sessionChanged);
        desktop.keyboard.askConsent();
        WAIT_COMPARE(opened.count(), 1, 10000);
        // The session is open and can type, so the inactive clipboard below is the final state and
        // not one still being set up.
        QVERIFY(desktop.keyboard.alive());
        QVERIFY(!desktop.clipboard->active());
        desktop.fallback->copy("through Xwayland");
        QCOMPARE(desktop.read().value().text, std::optional<QString>("through Xwayland"));
    }
};

QTEST_GUILESS_MAIN(PortalClipboardTest)
#include "PortalClipboardTest.moc"
