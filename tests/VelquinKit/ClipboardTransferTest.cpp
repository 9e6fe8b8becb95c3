// Clipboard content through a pipe: read to its end within a limit and a deadline, and written
// whole, whatever the other side does.

#include "history/ClipboardTransfer.h"

#include <QElapsedTimer>
#include <QTest>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

using namespace velquin;

// The tests with a pipe hand one end to ClipboardTransfer and play the other side themselves. They
// close only their own end and leave the one they passed in to the transfer.
class ClipboardTransferTest : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("ends"); // the writer closes its end
        QTest::addColumn<qsizetype>("limit");
        // No value means the read failed; an empty array means the writer closed without sending
        // anything. The two must not be confused.
        QTest::addColumn<std::optional<QByteArray>>("expected");
        const QByteArray big(200000, 'x');
        QTest::newRow("ended") << big << true << qsizetype(big.size())
                               << std::optional<QByteArray>(big);
        QTest::newRow("empty") << QByteArray() << true << qsizetype(10)
                               << std::optional<QByteArray>(QByteArray());
        // The limit is 199999 for 200000 bytes: a single byte too many loses the whole content,
        // not just the tail.
        QTest::newRow("over the limit")
            << big << true << qsizetype(big.size() - 1) << std::optional<QByteArray>();
        // The four bytes arrive but the end never does, so the deadline of 300 ms decides and the
        // part already read is dropped.
        QTest::newRow("never ended")
            << QByteArray("part") << false << qsizetype(100) << std::optional<QByteArray>();
    }
    void reading() {
        QFETCH(QByteArray, written);
        QFETCH(bool, ends);
        QFETCH(qsizetype, limit);
        QFETCH(std::optional<QByteArray>, expected);
        int pipeEnds[2];
        QCOMPARE(pipe2(pipeEnds, O_CLOEXEC), 0);
        // The writer needs a thread of its own: 200000 bytes are more than a pipe usually holds,
        // so write() blocks until readAll() has drained some.
        std::thread writer([&] {
            qsizetype done = 0;
            while (done < written.size()) {
                // write() may take fewer bytes than offered, so each round goes on from done.
                const ssize_t n =
                    ::write(pipeEnds[1], written.constData() + done, size_t(written.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            if (ends)
                ::close(pipeEnds[1]);
        });
        QElapsedTimer clock;
        clock.start();
        const std::optional<QByteArray> read =
            ClipboardTransfer::readAll(pipeEnds[0], limit, QDeadlineTimer(300));
        // Joined before any check, since a failing QCOMPARE returns at once and destroying a
        // thread that is still joinable ends the program.
        writer.join();
        // Closed only after the read has returned; closing earlier would give the reader its end
        // and turn "part" into a complete text.
        if (!ends)
            ::close(pipeEnds[1]);
        QCOMPARE(read, expected);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }

    // The text is asked in each format offered, best first, until one gives it; a text longer
    // than asked for is said to be so.
    void theTextOfAnOffer_data() {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("overLimit");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("tooLong");
        QTest::addColumn<QStringList>("asked");
        const QString utf8 = "text/plain;charset=utf-8";
        // The offer lists text/plain first, yet only the UTF-8 format is asked for: the order
        // comes from the formats, not from the offer.
        QTest::newRow("the best format")
            << QStringList{"text/plain", utf8} << QStringList() << QStringList()
            << std::optional<QString>("café") << false << QStringList{utf8};
        QTest::newRow("one refused, the next given")
            << QStringList{utf8, "UTF8_STRING", "text/plain"} << QStringList{utf8, "UTF8_STRING"}
            << QStringList() << std::optional<QString>("café") << false
            << QStringList{utf8, "UTF8_STRING", "text/plain"};
        // A text over the limit stops the search, although text/plain is still on offer; a
        // refusal, as in the row above, moves on to the next format.
        QTest::newRow("too long: not asked again")
            << QStringList{utf8, "text/plain"} << QStringList() << QStringList{utf8}
            << std::optional<QString>() << true << QStringList{utf8};
        QTest::newRow("no text format")
            << QStringList{"image/png"} << QStringList() << QStringList()
            << std::optional<QString>() << false << QStringList();
        QTest::newRow("every format refused")
            << QStringList{"text/plain"} << QStringList{"text/plain"} << QStringList()
            << std::optional<QString>() << false << QStringList{"text/plain"};
    }
    void theTextOfAnOffer() {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, overLimit);
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, tooLong);
        QFETCH(QStringList, asked);
        QStringList receivedFor;
        // The bytes come from a callback, so the choice of format is tested without a pipe. It
        // returns no value both for a refusal and for a text over the limit; only *over tells them
        // apart.
        const std::optional<ClipboardContent> content = ClipboardTransfer::readOffer(
            offered, {}, 100, QDeadlineTimer(5000),
            [&](const QString& type, qsizetype, bool* over) -> std::optional<QByteArray> {
                receivedFor << type;
                if (overLimit.contains(type)) {
                    *over = true;
                    return std::nullopt;
                }
                if (refused.contains(type))
                    return std::nullopt;
                return QByteArray("caf\xc3\xa9");
            });
        // An offer without usable text still gives a content; it is the text inside that has no
        // value.
        QVERIFY(content);
        QCOMPARE(content->text, text);
        QCOMPARE(content->textTooLong, tooLong);
        QCOMPARE(receivedFor, asked);
    }

    void decodingText_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF8_STRING")
            << QByteArray("UTF8_STRING") << QByteArray("caf\xc3\xa9") << "café";
        QTest::newRow("STRING is Latin-1")
            << QByteArray("STRING") << QByteArray("caf\xe9") << "café";
        QTest::newRow("charset named")
            << QByteArray("text/plain;charset=UTF-8") << QByteArray("caf\xc3\xa9") << "café";
        // Bare text/plain names no charset. Bytes that are valid UTF-8 are read as such: c3 a9
        // gives one é, where Latin-1 would give two characters.
        QTest::newRow("text/plain in UTF-8")
            << QByteArray("text/plain") << QByteArray("caf\xc3\xa9") << "café";
        // A lone e9 at the end is not valid UTF-8, so the same type falls back to Latin-1, where
        // e9 is é.
        QTest::newRow("text/plain in Latin-1")
            << QByteArray("text/plain") << QByteArray("caf\xe9") << "café";
    }
    void decodingText() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ClipboardTransfer::decodeText(type, bytes), text);
    }

    void aWakeEndsTheReadAtOnce() {
        int pipeEnds[2];
        QCOMPARE(pipe2(pipeEnds, O_CLOEXEC), 0);
        // A count of 1 makes the descriptor readable from the start, so the wake is already there
        // when the read begins.
        const int wake = eventfd(1, EFD_CLOEXEC);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(ClipboardTransfer::readAll(pipeEnds[0], 100, QDeadlineTimer(20000), wake),
                 std::nullopt);
        // The pipe stays open and empty and the deadline is 20 s away, so ending within 10 s can
        // only be the work of the wake.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        ::close(pipeEnds[1]);
        ::close(wake);
    }

    void aReaderThatGoesFirstEndsTheWriteButNotTheProgram() {
        int pipeEnds[2];
        QCOMPARE(pipe2(pipeEnds, O_CLOEXEC), 0);
        ::close(pipeEnds[0]);
        // Were SIGPIPE let through, this test would end here.
        QVERIFY(!ClipboardTransfer::writeAll(pipeEnds[1], QByteArray(100000, 'x'),
                                             QDeadlineTimer(1000)));
    }

    void aWriteToAReaderThatReadsNothingEndsAtTheDeadline() {
        int pipeEnds[2];
        QCOMPARE(pipe2(pipeEnds, O_CLOEXEC), 0);
        QElapsedTimer clock;
        clock.start();
        // 1 << 20 is 1048576 bytes, more than a pipe holds by default. The reading end stays open
        // until after the check, so the write gets stuck half way and does not fail early.
        QVERIFY(!ClipboardTransfer::writeAll(pipeEnds[1], QByteArray(1 << 20, 'x'),
                                             QDeadlineTimer(300)));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        ::close(pipeEnds[0]);
    }
};

QTEST_GUILESS_MAIN(ClipboardTransferTest)
#include "ClipboardTransferTest.moc"
