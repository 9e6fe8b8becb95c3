#include "history/ClipboardHistory.h"
#include "TypingFakes.h"
#include "WaitFor.h"

#include <QtTest>

using namespace velquin;

class ClipboardHistoryTest : public QObject {
    Q_OBJECT

    fakes::FakePasteboard pasteboard_;
    std::unique_ptr<ClipboardHistory> history_;
    int changes_ = 0;

    void copyAndPoll(const QString& text) {
        pasteboard_.copy(text);
        history_->poll();
    }

private slots:
    void init() {
        pasteboard_ = {};
        pasteboard_.copy(QString("on the clipboard at launch"));
        history_ = std::make_unique<ClipboardHistory>(pasteboard_, 10);
        changes_ = 0;
        connect(history_.get(), &ClipboardHistory::changed, this, [this] { ++changes_; });
    }

    void whatIsThereAtLaunchIsNotRecorded() {
        history_->poll();
        QVERIFY(history_->items().isEmpty());
        copyAndPoll("new");
        QCOMPARE(history_->items(), QStringList({"new"}));
        QCOMPARE(changes_, 1);
    }

    void theSameTextTwiceChangesNothing() {
        copyAndPoll("a");
        copyAndPoll("a");
        QCOMPARE(history_->items(), QStringList({"a"}));
        QCOMPARE(changes_, 1);
        // Canonically equivalent counts as the same.
        copyAndPoll("e\u0301");
        copyAndPoll("é");
        QCOMPARE(history_->items(), QStringList({"e\u0301", "a"}));
    }

    void aRepeatedTextMovesToTheFront() {
        for (const char* text : {"a", "b", "c", "a"})
            copyAndPoll(text);
        QCOMPARE(history_->items(), QStringList({"a", "c", "b"}));
        QCOMPARE(changes_, 4);
    }

    void theOldestGoesBeyondTheLimit() {
        for (int i = 0; i < 11; ++i)
            copyAndPoll(QString::number(i));
        QCOMPARE(history_->items().size(), 10);
        QCOMPARE(history_->items().first(), "10");
        QCOMPARE(history_->items().last(), "1");
    }

    void blankTextsAreNotRecordedButSpacesAroundWordsAre() {
        copyAndPoll(" \t\r\n ");
        QVERIFY(history_->items().isEmpty());
        copyAndPoll(" word ");
        copyAndPoll("word");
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
        pasteboard_.copy(QString("hunter2"), {{type, value}});
        history_->poll();
        pasteboard_.extra.clear(); // the same change, looked at again: still not recorded
        history_->poll();
        QVERIFY(history_->items().isEmpty());
        QCOMPARE(changes_, 0);
    }

    void aPasswordManagerHintOtherThanSecretIsNoConcealment() {
        pasteboard_.copy(QString("visible"), {{"x-kde-passwordManagerHint", "public"}});
        history_->poll();
        QCOMPARE(history_->items(), QStringList({"visible"}));
    }

    void aChangeOfOwnerDuringTheReadIsLookedAtAgain() {
        // A password manager took over while the plain text was being read: nothing is recorded
        // from that read, and the next look reads the new content whole (and leaves it out).
        pasteboard_.copy(QString("hunter2"), {{"x-kde-passwordManagerHint", "secret"}});
        pasteboard_.tornReads = 1;
        history_->poll();
        QVERIFY(history_->items().isEmpty());
        history_->poll();
        QVERIFY(history_->items().isEmpty());
        copyAndPoll("plain");
        QCOMPARE(history_->items(), QStringList({"plain"}));
    }

    void textsLongerThanTheBoundAreNotRecorded() {
        const QString longest(ClipboardHistory::maximumTextLength, QChar('x'));
        copyAndPoll(longest + "y");
        QVERIFY(history_->items().isEmpty());
        QVERIFY(!history_->record(longest + "y")); // a capture neither
        copyAndPoll(longest);
        QCOMPARE(history_->items().size(), 1);
        QCOMPARE(history_->items().first().size(), ClipboardHistory::maximumTextLength);
    }

    void contentWithoutTextIsSkipped() {
        pasteboard_.copy(std::nullopt, {{"image/png", QByteArray(100, '\x89')}});
        history_->poll();
        QVERIFY(history_->items().isEmpty());
    }

    void severalCopiesBetweenPollsRecordTheLast() {
        pasteboard_.copy(QString("first"));
        pasteboard_.copy(QString("second"));
        history_->poll();
        QCOMPARE(history_->items(), QStringList({"second"}));
    }

    void aRecordedCaptureIsNotAddedAgainByThePoll() {
        copyAndPoll("older");
        pasteboard_.setString("captured");
        QVERIFY(history_->record("captured"));
        history_->poll();
        QCOMPARE(history_->items(), QStringList({"captured", "older"}));
        QCOMPARE(changes_, 2);
    }

    void clearing() {
        QVERIFY(!history_->clear());
        QCOMPARE(changes_, 0);
        copyAndPoll("a");
        QVERIFY(history_->clear());
        QVERIFY(history_->items().isEmpty());
        QCOMPARE(changes_, 2);
    }

    void pollingRunsOnItsOwn() {
        history_->start(0.05);
        pasteboard_.copy(QString("later"));
        WAIT_COMPARE(history_->items(), QStringList({"later"}), 5000);
    }

    // A clipboard that tells its changes is looked at after each one, and never in between.
    void aClipboardThatTellsItsChangesIsNotPolled() {
        pasteboard_.telling = true;
        history_->start(0.05);
        QVERIFY(history_->isPolling());
        QVERIFY(!history_->isLookDue());
        pasteboard_.copy(QString("first"));
        QVERIFY(history_->isLookDue());
        pasteboard_.copy(QString("second")); // within the interval: one look at the end
        WAIT_COMPARE(history_->items(), QStringList({"second"}), 5000);
        QVERIFY(!history_->isLookDue());
        pasteboard_.copy(QString("third"));
        WAIT_COMPARE(history_->items(), QStringList({"third", "second"}), 5000);
        QCOMPARE(changes_, 2);
    }

    void aChangeBeforeFollowingIsLookedAt() {
        pasteboard_.telling = true;
        pasteboard_.copy(QString("copied before"));
        history_->start(0.05);
        WAIT_COMPARE(history_->items(), QStringList({"copied before"}), 5000);
    }
};

QTEST_GUILESS_MAIN(ClipboardHistoryTest)
#include "ClipboardHistoryTest.moc"
