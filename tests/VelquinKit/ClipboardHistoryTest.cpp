/*
 * Puts texts on a fake pasteboard and checks which of them a ClipboardHistory records, in what
 * order, and how many reads and change signals that takes. Each test gets a fresh pasteboard and
 * history from `init`, with the history already following. Most tests go through `copy`, which
 * changes the pasteboard and runs the event loop until the history has settled, so that the checks
 * after it see a finished state. Tests about what happens in the middle of a read hold the fake's
 * answers back, wait for the request to arrive, and release it themselves.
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

    std::unique_ptr<fakes::FakePasteboard> pasteboard_;
    // Works on `*pasteboard_`, so it is declared after it and goes first when both are destroyed.
    std::unique_ptr<ClipboardHistory> history_;
    // Signals heard since `init`; a test compares it to tell a silent no-op from a real change.
    int changes_ = 0;

    /// Waits until the history has read every change.
    bool settled() {
        return QTest::qWaitFor([this] { return history_->isSettled(); }, 5000);
    }
    // A timeout marks the test as failed but returns from this helper alone: the calling test runs
    // on, so later failures may just follow from this one.
    void copy(const QString& text, QMap<QString, QByteArray> formats = {}) {
        pasteboard_->copy(text, std::move(formats));
        QVERIFY2(settled(), "the change was not read within 5 s");
    }

private slots:
    void init() {
        pasteboard_ = std::make_unique<fakes::FakePasteboard>();
        // Must come before the history exists: this is the content that
        // `whatIsThereAtLaunchIsNotRecorded` expects to be ignored.
        pasteboard_->copy(QString("on the clipboard at launch"));
        history_ = std::make_unique<ClipboardHistory>(*pasteboard_, 10);
        history_->start(0ms);
        changes_ = 0;
        connect(history_.get(), &ClipboardHistory::changed, this, [this] { ++changes_; });
    }
    void cleanup() {
        // The history goes before the pasteboard it refers to.
        history_.reset();
        pasteboard_.reset();
    }

    void whatIsThereAtLaunchIsNotRecorded() {
        QVERIFY(settled());
        // Zero reads, not just zero items: the launch content is not even looked at.
        QCOMPARE(pasteboard_->reads, 0);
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
        // The list is compared code unit by code unit, so this also shows that the form copied
        // first is kept and the equivalent one does not replace it.
        QCOMPARE(history_->items(), QStringList({"e\u0301", "a"}));
    }

    void aRepeatedTextMovesToTheFront() {
        for (const char* text : {"a", "b", "c", "a"})
            copy(text);
        QCOMPARE(history_->items(), QStringList({"a", "c", "b"}));
        // The list goes a; b a; c b a; a c b. Moving a text to the front counts as a change too,
        // hence four.
        QCOMPARE(changes_, 4);
    }

    void theOldestGoesBeyondTheLimit() {
        // Eleven texts, 0 to 10, against the limit of 10 given in `init`: 0 falls off the end and
        // 1 becomes the last.
        for (int i = 0; i < 11; ++i)
            copy(QString::number(i));
        QCOMPARE(history_->items().size(), 10);
        QCOMPARE(history_->items().first(), "10");
        QCOMPARE(history_->items().last(), "1");
    }

    void blankTextsAreNotRecordedButSpacesAroundWordsAre() {
        copy(" \t\r\n ");
        QVERIFY(history_->items().isEmpty());
        copy(" word ");
        copy("word");
        // Texts are stored untrimmed, so these two count as different.
        QCOMPARE(history_->items(), QStringList({"word", " word "}));
    }

    void concealedContentIsNeverRecorded_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("concealed") << "org.nspasteboard.ConcealedType" << QByteArray();
        QTest::newRow("transient") << "org.nspasteboard.TransientType" << QByteArray();
        QTest::newRow("password manager") << "x-kde-passwordManagerHint" << QByteArray("secret");
    }
    void concealedContentIsNeverRecorded() {
        QFETCH(QString, type);
        QFETCH(QByteArray, value);
        copy("hunter2", {{type, value}});
        QVERIFY(history_->items().isEmpty());
        // No signal either: listeners must not learn that something was left out.
        QCOMPARE(changes_, 0);
        // That change is not read again.
        pasteboard_->extra.clear();
        // With the concealing format gone, a second read would find an ordinary text and record
        // it. The unchanged count shows that no such read happens.
        const int reads = pasteboard_->reads;
        QTest::qWait(0);
        QCOMPARE(pasteboard_->reads, reads);
        QVERIFY(history_->items().isEmpty());
    }

    void aPasswordManagerHintOtherThanSecretIsNoConcealment() {
        copy("visible", {{"x-kde-passwordManagerHint", "public"}});
        QCOMPARE(history_->items(), QStringList({"visible"}));
    }

    void aPasswordManagerHintThatCannotBeReadIsASecret() {
        // The owner offers the hint but refuses to give it: what cannot be checked stays out.
        pasteboard_->answering = false;
        pasteboard_->copy(QString("hunter2"));
        pasteboard_->unreadable = {"x-kde-passwordManagerHint"};
        // The request has to be waiting before it can be answered.
        WAIT_COMPARE(pasteboard_->pending.size(), 1, 5000);
        pasteboard_->answerPending();
        QVERIFY(settled());
        QVERIFY(history_->items().isEmpty());
    }

    void aChangeOfOwnerDuringTheReadIsReadAgain() {
        // A password manager took over while the plain text was being read: nothing is recorded
        // from that read, and the new content is read whole (and left out).
        pasteboard_->tornReads = 1;
        copy("hunter2", {{"x-kde-passwordManagerHint", "secret"}});
        // One torn read and one repeat. The copy after it shows that the history still follows.
        QCOMPARE(pasteboard_->reads, 2);
        QVERIFY(history_->items().isEmpty());
        copy("plain");
        QCOMPARE(history_->items(), QStringList({"plain"}));
    }

    void anOwnerThatNeverAnswersRecordsNothingAndTheNextCopyIsRead() {
        // `copy` waits 5 s at most, so the history has to give up on the silent owner within that
        // time for this to pass.
        pasteboard_->silentReads = 1;
        copy("stuck");
        QVERIFY(history_->items().isEmpty());
        copy("next");
        QCOMPARE(history_->items(), QStringList({"next"}));
    }

    void aChangeDuringAReadIsReadOnceItIsOver() {
        pasteboard_->answering = false;
        pasteboard_->copy(QString("first"));
        WAIT_COMPARE(pasteboard_->pending.size(), 1, 5000);
        pasteboard_->copy(QString("second"));
        pasteboard_->copy(QString("third"));
        QTest::qWait(0);
        QCOMPARE(pasteboard_->reads, 1); // one read at a time
        // Set before the release: the follow-up read starts once the first is over, and would be
        // held back as well.
        pasteboard_->answering = true;
        pasteboard_->answerPending();
        QVERIFY(settled());
        // Three copies, two reads: "second" was replaced before anything could read it, and the
        // changes made meanwhile share one read.
        QCOMPARE(pasteboard_->reads, 2);
        QCOMPARE(history_->items().first(), "third");
    }

    void aStormOfChangesIsReadAtMostTenTimesASecondAndItsLastChangeAlways() {
        // Starts again with a real interval in place of the 0 ms from `init`.
        history_->start(100ms);
        QElapsedTimer clock;
        clock.start();
        QTimer copier;
        int copies = 0;
        connect(&copier, &QTimer::timeout, this, [&] {
            pasteboard_->copy(QString("copy %1").arg(++copies));
            if (copies == 60)
                copier.stop();
        });
        copier.start(5);
        WAIT_VERIFY(!copier.isActive(), 10000);
        QVERIFY(settled());
        const qint64 elapsed = clock.elapsed();
        // For 350 ms this allows 350 / 100 + 2 = 5 reads: the division rounds down, and the first
        // read need not wait for an interval.
        QVERIFY2(pasteboard_->reads <= elapsed / 100 + 2,
                 qPrintable(QString("%1 reads in %2 ms").arg(pasteboard_->reads).arg(elapsed)));
        QCOMPARE(history_->items().first(), "copy 60");
    }

    void textsLongerThanTheBoundAreNotRecorded() {
        // The bound itself is still allowed: this length is recorded, one character more is not.
        const QString longest(ClipboardHistory::maximumTextLength, QChar('x'));
        copy(longest + "y");
        QVERIFY(history_->items().isEmpty());
        QVERIFY(!history_->record(longest + "y")); // a capture neither
        copy(longest);
        QCOMPARE(history_->items().size(), 1);
        QCOMPARE(history_->items().first().size(), ClipboardHistory::maximumTextLength);
    }

    void contentWithoutTextIsSkipped() {
        pasteboard_->copy(std::nullopt, {{"image/png", QByteArray(100, '\x89')}});
        QVERIFY(settled());
        QVERIFY(history_->items().isEmpty());
    }

    void aRecordedCaptureIsNotAddedAgainWhenItsChangeIsRead() {
        copy("older");
        // The capture is put on the pasteboard and recorded before the event loop runs, so the
        // history meets the pasteboard's change afterwards, with the text already at its front.
        pasteboard_->setString("captured");
        QVERIFY(history_->record("captured"));
        QVERIFY(settled());
        QCOMPARE(history_->items(), QStringList({"captured", "older"}));
        QCOMPARE(changes_, 2);
    }

    void clearing() {
        // Clearing an empty history returns false and signals nothing; the two changes counted
        // below are the copy and the real clearing.
        QVERIFY(!history_->clear());
        QCOMPARE(changes_, 0);
        copy("a");
        QVERIFY(history_->clear());
        QVERIFY(history_->items().isEmpty());
        QCOMPARE(changes_, 2);
    }

    void nothingIsReadBeforeFollowing() {
        // A pair of its own, because the one from `init` has already been started.
        fakes::FakePasteboard pasteboard;
        ClipboardHistory history(pasteboard, 10);
        pasteboard.copy(QString("copied before"));
        QTest::qWait(0);
        QCOMPARE(pasteboard.reads, 0);
        history.start(0ms);
        pasteboard.copy(QString("copied after"));
        WAIT_COMPARE(history.items(), QStringList({"copied after"}), 5000);
    }
};

QTEST_GUILESS_MAIN(ClipboardHistoryTest)
#include "ClipboardHistoryTest.moc"
