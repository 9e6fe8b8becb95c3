// The clipboard adapter and the history against the real X server, with other clients owning the
// clipboard, some of them slow, silent or unwilling.

#include "x11/X11Clipboard.h"
#include "ClipboardOwners.h"
#include "HeapInUse.h"
#include "WaitFor.h"
#include "history/ClipboardHistory.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;
using namespace std::chrono_literals;
using testing::ClipboardOwners;

namespace {

/// A read as its caller sees it: what it gave, once it ended, and how long that took.
struct Read {
    bool ended = false;
    std::optional<ClipboardContent> content;
    qint64 milliseconds = 0;
};

/// Starts a read; the returned object is filled in when it ends.
std::shared_ptr<Read> startRead(Clipboard& clipboard, qsizetype maximumTextLength,
                                const QStringList& dataTypes = {}) {
    auto read = std::make_shared<Read>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    clipboard.read(dataTypes, maximumTextLength,
                   [read, clock](const std::optional<ClipboardContent>& content) {
                       read->ended = true;
                       read->content = content;
                       read->milliseconds = clock->elapsed();
                   });
    return read;
}

/// A read waited for, at most ten seconds.
std::optional<ClipboardContent> readNow(Clipboard& clipboard, qsizetype maximumTextLength,
                                        const QStringList& dataTypes = {}) {
    const auto read = startRead(clipboard, maximumTextLength, dataTypes);
    (void)QTest::qWaitFor([&] { return read->ended; }, 10000);
    return read->content;
}

} // namespace

class X11ClipboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    /// Another application that copies `text` and keeps owning the clipboard.
    std::unique_ptr<QProcess> copier(const QString& text, bool concealed) {
        const QString file = dir_.filePath("copied.txt");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return nullptr;
        out.write(text.toUtf8());
        out.close();
        auto process = std::make_unique<QProcess>();
        QStringList args{"--out", dir_.filePath("typed.txt"), "--clipboard", file};
        if (concealed)
            args << "--concealed";
        process->start(VELQUIN_RECEIVER, args);
        return process;
    }

    /// Waits until the history has read every change of the clipboard.
    static bool settled(ClipboardHistory& history) {
        return QTest::qWaitFor([&] { return history.isSettled(); }, 10000);
    }

private slots:
    void anotherApplicationsTextIsRecordedUnlessConcealed() {
        X11Clipboard clipboard;
        ClipboardHistory history(clipboard, 10);
        history.start(50ms);

        auto plain = copier("copied elsewhere", false);
        WAIT_COMPARE(history.items(), QStringList({"copied elsewhere"}), 20000);
        plain->terminate();
        plain->waitForFinished();

        // A password manager's copy: seen, read, and left out.
        QSignalSpy changes(&clipboard, &Clipboard::changed);
        auto concealed = copier("hunter2", true);
        std::optional<ClipboardContent> content;
        WAIT_VERIFY(
            !changes.isEmpty() &&
                (content = readNow(clipboard, 100, {ClipboardHistory::passwordManagerHint})) &&
                content->text == QString("hunter2"),
            20000);
        QCOMPARE(content->data.value(ClipboardHistory::passwordManagerHint), QByteArray("secret"));
        QVERIFY(settled(history));
        QCOMPARE(history.items(), QStringList({"copied elsewhere"}));
        concealed->terminate();
        concealed->waitForFinished();
    }

    void velquinsOwnCopyIsReadLikeAnyOther() {
        // Qt answers for Velquin on the main thread while the read waits on its own.
        X11Clipboard clipboard;
        QSignalSpy changes(&clipboard, &Clipboard::changed);
        clipboard.setString("captured by Velquin");
        WAIT_VERIFY(!changes.isEmpty(), 10000);
        const auto content = readNow(clipboard, 1000);
        QVERIFY(content);
        QCOMPARE(content->text, QString("captured by Velquin"));
    }

    void aPasswordThatTakesOverDuringTheReadIsNotRecorded() {
        X11Clipboard clipboard;
        ClipboardHistory history(clipboard, 10);
        history.start(0ms);
        ClipboardOwners owners;
        // An editor offers plain text; while Velquin asks it for its formats, a password manager
        // takes the clipboard: the text Velquin asks for next is the password, and the formats it
        // holds do not say so.
        owners.afterNextTargets([&owners] {
            owners.own(1, {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}});
        });
        owners.own(0, {{"UTF8_STRING", "an ordinary text"}});
        WAIT_VERIFY(owners.requests() > 0, 10000);
        QVERIFY(settled(history));
        QCOMPARE(history.items(), QStringList());
        // Once things are quiet, a plain copy is recorded as usual.
        owners.own(0, {{"UTF8_STRING", "an ordinary text"}});
        WAIT_COMPARE(history.items(), QStringList({"an ordinary text"}), 10000);
    }

    void aPasswordHintThatCannotBeReadKeepsTheCopyOut() {
        X11Clipboard clipboard;
        ClipboardHistory history(clipboard, 10);
        history.start(0ms);
        ClipboardOwners owners;
        ClipboardOwners::Manner refusing;
        refusing.refused = {"x-kde-passwordManagerHint"};
        owners.own(0, {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
                   refusing);
        WAIT_VERIFY(owners.requests() >= 3, 10000); // formats, the hint, the text
        QVERIFY(settled(history));
        QCOMPARE(history.items(), QStringList());
        owners.own(1, {{"UTF8_STRING", "plain"}});
        WAIT_COMPARE(history.items(), QStringList({"plain"}), 10000);
    }

    void anOwnerThatDoesNotAnswerHoldsUpNothing_data() {
        QTest::addColumn<ClipboardOwners::Manner>("manner");
        ClipboardOwners::Manner silent;
        silent.answersTargets = false;
        QTest::newRow("never answers") << silent;
        ClipboardOwners::Manner listsOnly;
        listsOnly.answersData = false;
        QTest::newRow("lists its formats, then nothing") << listsOnly;
        ClipboardOwners::Manner trickling;
        trickling.trickle = 500ms;
        QTest::newRow("sends its text a byte at a time") << trickling;
    }
    void anOwnerThatDoesNotAnswerHoldsUpNothing() {
        QFETCH(ClipboardOwners::Manner, manner);
        const int deadline = 1000;
        X11Clipboard clipboard(deadline);
        ClipboardOwners owners;
        owners.own(0, {{"UTF8_STRING", "stuck"}}, manner);
        // The main thread goes on with its work while the read waits: starting it does not wait for
        // the deadline (a busy machine may still take a moment).
        QElapsedTimer clock;
        clock.start();
        const auto read = startRead(clipboard, 1000);
        QVERIFY2(clock.elapsed() < deadline / 2, qPrintable(QString::number(clock.elapsed())));
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20);
        WAIT_VERIFY(read->ended, 10000);
        QCOMPARE(read->content.has_value(), false);
        // One deadline for the whole read, the text's increments included.
        QVERIFY2(read->milliseconds >= deadline && read->milliseconds < deadline + 1500,
                 qPrintable(QString::number(read->milliseconds)));
        QVERIFY2(ticks >= 10, qPrintable(QString("%1 ticks").arg(ticks)));

        // The next copy is read as usual.
        owners.own(1, {{"UTF8_STRING", "next"}});
        const auto next = readNow(clipboard, 1000);
        QVERIFY(next);
        QCOMPARE(next->text, QString("next"));
    }

    void aLateAnswerIsNeverTakenForTheNewCopy() {
        // The first owner gives its text only after the read gave up; by then another owner took
        // the clipboard, and is asked for its own text, which it gives a little later still.
        const int deadline = 1500;
        X11Clipboard clipboard(deadline);
        ClipboardOwners owners;
        ClipboardOwners::Manner late;
        late.dataDelay = std::chrono::milliseconds(deadline + 300);
        owners.own(0, {{"UTF8_STRING", "the old text"}}, late);
        const auto first = startRead(clipboard, 1000);
        WAIT_VERIFY(first->ended, 10000);
        QCOMPARE(first->content.has_value(), false);

        ClipboardOwners::Manner slower;
        slower.dataDelay = 900ms;
        owners.own(1, {{"UTF8_STRING", "the new text"}}, slower);
        const auto second = readNow(clipboard, 1000);
        QVERIFY(second);
        QCOMPARE(second->text, QString("the new text"));
    }

    // An owner may offer its text in any of the text formats, and refuse one while giving
    // another: each is asked in turn, the best first.
    void eachTextFormatIsAskedInTurn_data() {
        QTest::addColumn<ClipboardOwners::Formats>("formats");
        QTest::addColumn<QByteArrayList>("refused");
        QTest::addColumn<QString>("text");
        QTest::newRow("text/plain alone") << ClipboardOwners::Formats{{"text/plain", "caf\xc3\xa9"}}
                                          << QByteArrayList() << "café";
        QTest::newRow("text/plain in Latin-1")
            << ClipboardOwners::Formats{{"text/plain", "caf\xe9"}} << QByteArrayList() << "café";
        QTest::newRow("text/plain;charset=utf-8 alone")
            << ClipboardOwners::Formats{{"text/plain;charset=utf-8", "caf\xc3\xa9"}}
            << QByteArrayList() << "café";
        QTest::newRow("UTF8_STRING refused, STRING given")
            << ClipboardOwners::Formats{{"UTF8_STRING", "caf\xc3\xa9"}, {"STRING", "caf\xe9"}}
            << QByteArrayList{"UTF8_STRING"} << "café";
        QTest::newRow("UTF8_STRING before STRING")
            << ClipboardOwners::Formats{{"STRING", "cafe"}, {"UTF8_STRING", "caf\xc3\xa9"}}
            << QByteArrayList() << "café";
        QTest::newRow("TEXT last")
            << ClipboardOwners::Formats{{"TEXT", "caf\xc3\xa9"}, {"STRING", "x"}}
            << QByteArrayList{"STRING"} << "café";
    }
    void eachTextFormatIsAskedInTurn() {
        QFETCH(ClipboardOwners::Formats, formats);
        QFETCH(QByteArrayList, refused);
        QFETCH(QString, text);
        X11Clipboard clipboard;
        ClipboardOwners owners;
        ClipboardOwners::Manner manner;
        manner.refused = refused;
        owners.own(0, formats, manner);
        const std::optional<ClipboardContent> content = readNow(clipboard, 1000);
        QVERIFY(content);
        QCOMPARE(content->text, text);
        QCOMPARE(content->textTooLong, false);
    }

    // A clipboard nobody owns holds no text: that is known at once, not after a deadline.
    void aClipboardWithoutOwnerHoldsNoText() {
        X11Clipboard clipboard(5000);
        ClipboardOwners owners;
        owners.own(0, {{"UTF8_STRING", "gone"}});
        owners.disown();
        const auto read = startRead(clipboard, 1000);
        WAIT_VERIFY(read->ended, 10000);
        QVERIFY(read->content);
        QCOMPARE(read->content->text, std::nullopt);
        QCOMPARE(read->content->textTooLong, false);
        QVERIFY2(read->milliseconds < 4000, qPrintable(QString::number(read->milliseconds)));
    }

    // Owners may make up new format names at each copy; the server keeps every atom, Velquin
    // need not.
    void newFormatNamesAtEveryCopyKeepMemoryBounded() {
        X11Clipboard clipboard;
        ClipboardOwners owners;
        auto copy = [&](int serial) {
            ClipboardOwners::Formats formats{{"UTF8_STRING", QByteArray::number(serial)}};
            for (int i = 0; i < 2000; ++i)
                formats << qMakePair(QByteArray("application/x-made-up-%1-%2")
                                         .replace("%1", QByteArray::number(serial))
                                         .replace("%2", QByteArray::number(i)),
                                     QByteArray("-"));
            owners.own(serial % 2, formats);
            const std::optional<ClipboardContent> content = readNow(clipboard, 1000);
            return content && content->types.size() == 2002 &&
                   content->text == QString::number(serial);
        };
        for (int serial = 0; serial < 5; ++serial)
            QVERIFY(copy(serial));
        const std::size_t before = testing::heapInUse();
        for (int serial = 5; serial < 65; ++serial)
            QVERIFY2(copy(serial), qPrintable(QString::number(serial)));
        const std::size_t after = testing::heapInUse();
        // 120,000 names kept would take tens of megabytes.
        QVERIFY2(after < before + 4 * 1024 * 1024,
                 qPrintable(QString("%1 kB more").arg((qint64(after) - qint64(before)) / 1024)));
    }

    void aTextTooLongIsNotReadToItsEnd() {
        X11Clipboard clipboard;
        ClipboardOwners owners;
        const QByteArray large(300 * 1024, 'x');
        owners.own(0, {{"UTF8_STRING", large}});
        const std::optional<ClipboardContent> small = readNow(clipboard, 1000);
        QVERIFY(small);
        QVERIFY(small->types.contains("UTF8_STRING"));
        QCOMPARE(small->text, std::nullopt);
        QVERIFY(small->textTooLong);
        const std::optional<ClipboardContent> whole = readNow(clipboard, large.size());
        QVERIFY(whole);
        QCOMPARE(whole->text, QString::fromLatin1(large));
    }

    void largeTextsAreReadWholeUpToTheBound_data() {
        QTest::addColumn<bool>("inIncrements");
        QTest::newRow("one property of several pieces (Qt)") << false;
        QTest::newRow("in increments (GTK and others)") << true;
    }
    void largeTextsAreReadWholeUpToTheBound() {
        QFETCH(bool, inIncrements);
        X11Clipboard clipboard;
        const QString large = QString("0123456789abcdef").repeated(128 * 1024); // 2 MiB
        QSignalSpy changes(&clipboard, &Clipboard::changed);
        ClipboardOwners owners;
        std::unique_ptr<QProcess> qtOwner;
        if (inIncrements)
            owners.own(0, {{"UTF8_STRING", large.toUtf8()}});
        else
            qtOwner = copier(large, false);
        std::optional<ClipboardContent> content;
        WAIT_VERIFY(!changes.isEmpty() && (content = readNow(clipboard, large.size())) &&
                        content->text,
                    20000);
        QCOMPARE(content->text->size(), large.size());
        QVERIFY(*content->text == large);
        // Larger than the bound: not read to its end, no text.
        const auto bounded = readNow(clipboard, large.size() / 4);
        QVERIFY(bounded);
        QCOMPARE(bounded->text, std::nullopt);
        QVERIFY(bounded->textTooLong);
        if (qtOwner) {
            qtOwner->terminate();
            qtOwner->waitForFinished();
        }
    }
};

QTEST_MAIN(X11ClipboardTest)
#include "X11ClipboardTest.moc"
