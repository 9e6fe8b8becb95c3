/*
 * Drives a ClipboardHistory against a fake clipboard and checks which copied texts it keeps, in
 * what order, and how many reads that takes. A new fake and history are set up before each test
 * function. Most tests copy through a helper that runs the event loop until the history is
 * settled, then compare the items, newest first, and the count of changed signals. Tests of slow,
 * torn or overlapping reads hold back or spoil the fake's answers instead.
 */
#include "history/ClipboardHistory.h"
#include "TypingFakes.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace velquin;
using namespace std::chrono_literals;

class ClipboardHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fakes::FakeClipboard> clipboard_;
    // Built on *clipboard_, so it has to go first: cleanup() resets the two in that order, and
    // declaring it second gives the same order on destruction.
    std::unique_ptr<ClipboardHistory> history_;
    int changes_ = 0;

    /// Waits until the history has read every change.
    bool settled() {
        return QTest::qWaitFor([this] { return history_->isSettled(); }, 5000);
    }
    // A failed QVERIFY2 returns from this helper only, so the calling test still goes on to its
    // own checks.
    void copy(const QString& text, QMap<QString, QByteArray> formats = {}) {
        clipboard_->copy(text, std::move(formats));
        QVERIFY2(settled(), "the change was not read within 5 s");
    }

private slots:
    void init() {
        clipboard_ = std::make_unique<fakes::FakeClipboard>();
        // Copied before the history exists, so that every test starts with content the history
        // must leave alone.
        clipboard_->copy(QString("on the clipboard at launch"));
        history_ = std::make_unique<ClipboardHistory>(*clipboard_, 10);
        history_->start(0ms);
        // One test object serves all the tests, so the count is zeroed each time, and it is
        // connected only after start().
        changes_ = 0;
        connect(history_.get(), &ClipboardHistory::changed, this, [this] { ++changes_; });
    }
    void cleanup() {
        history_.reset();
        clipboard_.reset();
    }

    void whatIsThereAtLaunchIsNotRecorded() {
        QVERIFY(settled());
        // Settled without a single read: the launch content is not even fetched, let alone
        // recorded.
        QCOMPARE(clipboard_->reads, 0);
        QVERIFY(history_->items().isEmpty());
        copy("new");
        QCOMPARE(history_->items(), QStringList({"new"}));
        QCOMPARE(changes_, 1);
    }

    void theSameTextTwiceChangesNothing() {
        copy("a");
        copy("a");
        QCOMPARE(history_->items(), QStringList({"a"}));
        QCOMPARE(changes_, 1);
        // Canonically equivalent counts as the same.
        copy("e\u0301");
        copy("é");
        // The entry keeps the spelling that came first, e with a combining accent; the second copy
        // does not replace it.
        QCOMPARE(history_->items(), QStringList({"e\u0301", "a"}));
    }

    void aRepeatedTextMovesToTheFront() {
        for (const char* text : {"a", "b", "c", "a"})
            copy(text);
        QCOMPARE(history_->items(), QStringList({"a", "c", "b"}));
        // The second "a" counts as a change because it moves from the back to the front; a repeat
        // of the front item would not.
        QCOMPARE(changes_, 4);
    }

    void theOldestGoesBeyondTheLimit() {
        for (int i = 0; i < 11; ++i)
            copy(QString::number(i));
        QCOMPARE(history_->items().size(), 10);
        // The limit is 10 and the texts are "0" to "10", eleven in all, so only "0" has dropped
        // out.
        QCOMPARE(history_->items().first(), "10");
        QCOMPARE(history_->items().last(), "1");
    }

    void blankTextsAreNotRecordedButSpacesAroundWordsAre() {
        copy(" \t\r\n ");
        QVERIFY(history_->items().isEmpty());
        copy(" word ");
        copy("word");
        // Texts are compared and kept untrimmed, so " word " and "word" are two entries.
        QCOMPARE(history_->items(), QStringList({"word", " word "}));
    }

    void concealedContentIsNeverRecorded_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("concealed") << "org.nspasteboard.ConcealedType" << QByteArray();
        QTest::newRow("transient") << "org.nspasteboard.TransientType" << QByteArray();
        // The two types above conceal by being present, even with an empty value; this one
        // conceals by its value "secret", and "public" does not.
        QTest::newRow("password manager") << "x-kde-passwordManagerHint" << QByteArray("secret");
    }
    void concealedContentIsNeverRecorded() {
        QFETCH(QString, type);
        QFETCH(QByteArray, value);
        copy("hunter2", {{type, value}});
        QVERIFY(history_->items().isEmpty());
        QCOMPARE(changes_, 0);
        // That change is not read again.
        clipboard_->extra.clear();
        // With the extra formats gone, a second read would find hunter2 unmarked and record it, so
        // the count must stand still.
        const int reads = clipboard_->reads;
        QTest::qWait(0);
        QCOMPARE(clipboard_->reads, reads);
        QVERIFY(history_->items().isEmpty());
    }

    void aPasswordManagerHintOtherThanSecretIsNoConcealment() {
        copy("visible", {{"x-kde-passwordManagerHint", "public"}});
        QCOMPARE(history_->items(), QStringList({"visible"}));
    }

    void aPasswordManagerHintThatCannotBeReadIsASecret() {
        // The owner offers the hint but refuses to give it: what cannot be checked stays out.
        clipboard_->answering = false;
        clipboard_->copy(QString("hunter2"));
        clipboard_->unreadable = {"x-kde-passwordManagerHint"};
        // With answering off the read waits in pending until the test answers it.
        WAIT_COMPARE(clipboard_->pending.size(), 1, 5000);
        clipboard_->answerPending();
        QVERIFY(settled());
        QVERIFY(history_->items().isEmpty());
    }

    void aChangeOfOwnerDuringTheReadIsReadAgain() {
        // A password manager took over while the plain text was being read: nothing is recorded
        // from that read, and the new content is read whole (and left out).
        clipboard_->tornReads = 1;
        copy("hunter2", {{"x-kde-passwordManagerHint", "secret"}});
        // One torn read and one whole read of the same change.
        QCOMPARE(clipboard_->reads, 2);
        QVERIFY(history_->items().isEmpty());
        copy("plain");
        QCOMPARE(history_->items(), QStringList({"plain"}));
    }

    void anOwnerThatNeverAnswersRecordsNothingAndTheNextCopyIsRead() {
        clipboard_->silentReads = 1;
        // copy() still expects the history to settle within 5 s, so a read without an answer has
        // to be given up by then.
        copy("stuck");
        QVERIFY(history_->items().isEmpty());
        copy("next");
        QCOMPARE(history_->items(), QStringList({"next"}));
    }

    void aChangeDuringAReadIsReadOnceItIsOver() {
        clipboard_->answering = false;
        clipboard_->copy(QString("first"));
        WAIT_COMPARE(clipboard_->pending.size(), 1, 5000);
        clipboard_->copy(QString("second"));
        clipboard_->copy(QString("third"));
        QTest::qWait(0);
        QCOMPARE(clipboard_->reads, 1); // one read at a time
        clipboard_->answering = true;
        clipboard_->answerPending();
        QVERIFY(settled());
        // One read for "first" and one for both changes made meanwhile: "second" gets no read of
        // its own.
        QCOMPARE(clipboard_->reads, 2);
        QCOMPARE(history_->items().first(), "third");
    }

    void aStormOfChangesIsReadAtMostTenTimesASecondAndItsLastChangeAlways() {
        history_->start(100ms);
        QElapsedTimer clock;
        clock.start();
        QTimer copier;
        int copies = 0;
        connect(&copier, &QTimer::timeout, this, [&] {
            clipboard_->copy(QString("copy %1").arg(++copies));
            if (copies == 60)
                copier.stop();
        });
        copier.start(5);
        WAIT_VERIFY(!copier.isActive(), 10000);
        QVERIFY(settled());
        const qint64 elapsed = clock.elapsed();
        // For 400 ms the bound is 400 / 100 + 2 = 6 reads, against 60 changes; the 2 leaves room
        // for the reads at either end.
        QVERIFY2(clipboard_->reads <= elapsed / 100 + 2,
                 qPrintable(QString("%1 reads in %2 ms").arg(clipboard_->reads).arg(elapsed)));
        QCOMPARE(history_->items().first(), "copy 60");
    }

    void textsLongerThanTheBoundAreNotRecorded() {
        const QString longest(ClipboardHistory::maximumTextLength, QChar('x'));
        // One character over the bound is refused; exactly the bound, copied below, is kept whole.
        copy(longest + "y");
        QVERIFY(history_->items().isEmpty());
        QVERIFY(!history_->record(longest + "y")); // a capture neither
        copy(longest);
        QCOMPARE(history_->items().size(), 1);
        QCOMPARE(history_->items().first().size(), ClipboardHistory::maximumTextLength);
    }

    void contentWithoutTextIsSkipped() {
        clipboard_->copy(std::nullopt, {{"image/png", QByteArray(100, '\x89')}});
        QVERIFY(settled());
        QVERIFY(history_->items().isEmpty());
    }

    void aRecordedCaptureIsNotAddedAgainWhenItsChangeIsRead() {
        copy("older");
        clipboard_->setString("captured");
        // Recorded before the event loop runs again, so the read of this change finds the text
        // already in front.
        QVERIFY(history_->record("captured"));
        QVERIFY(settled());
        QCOMPARE(history_->items(), QStringList({"captured", "older"}));
        // One change for "older" and one for record(); reading the clipboard afterwards adds none.
        QCOMPARE(changes_, 2);
    }

    void clearing() {
        // Clearing an empty history returns false and signals nothing.
        QVERIFY(!history_->clear());
        QCOMPARE(changes_, 0);
        copy("a");
        QVERIFY(history_->clear());
        QVERIFY(history_->items().isEmpty());
        QCOMPARE(changes_, 2);
    }

    void nothingIsReadBeforeFollowing() {
        // A pair of its own, because init() has already started the shared history.
        fakes::FakeClipboard clipboard;
        ClipboardHistory history(clipboard, 10);
        clipboard.copy(QString("copied before"));
        QTest::qWait(0);
        QCOMPARE(clipboard.reads, 0);
        history.start(0ms);
        clipboard.copy(QString("copied after"));
        WAIT_COMPARE(history.items(), QStringList({"copied after"}), 5000);
    }
};

QTEST_GUILESS_MAIN(ClipboardHistoryTest)
#include "ClipboardHistoryTest.moc"
