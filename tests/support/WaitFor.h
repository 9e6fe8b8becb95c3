#pragma once

// Bounded waits for tests: each waits for its condition at most the time given, then fails at
// once with a message that shows what was seen (unlike QTRY_*, which waits three times as long
// before failing).

#include <QProcess>
#include <QString>
#include <QTest>

/// Waits until `condition` holds, at most `timeoutMs`; fails with `message` otherwise.
#define WAIT_VERIFY2(condition, message, timeoutMs)                                                \
    do {                                                                                           \
        if (!QTest::qWaitFor([&] { return bool(condition); }, timeoutMs))                          \
            QVERIFY2(condition, message);                                                          \
    } while (false)

/// Waits until `condition` holds, at most `timeoutMs`.
#define WAIT_VERIFY(condition, timeoutMs)                                                          \
    WAIT_VERIFY2(condition, "still false after the wait: " #condition, timeoutMs)

/// Waits until `actual` equals `expected`, at most `timeoutMs`, then compares them: a failure
/// shows both values.
#define WAIT_COMPARE(actual, expected, timeoutMs)                                                  \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, timeoutMs);                  \
        QCOMPARE(actual, expected);                                                                \
    } while (false)

namespace velquin::testing {

/// Waits, at most `timeoutMs`, until `process` has ended, answering this test's D-Bus peers and
/// windows meanwhile: a process that calls them while it quits (a tray item unregistering, a
/// notification closing) would otherwise wait on this one until its call times out.
inline bool awaitExit(QProcess& process, int timeoutMs) {
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
}

/// Where a text received parts from the one expected, for failure messages: the first differing
/// position and what stands around it in both.
inline QString textDifference(const QString& received, const QString& expected) {
    qsizetype at = 0;
    while (at < received.size() && at < expected.size() && received[at] == expected[at])
        ++at;
    if (at == received.size() && at == expected.size())
        return QStringLiteral("the texts are equal");
    const qsizetype from = std::max<qsizetype>(0, at - 10);
    const auto shown = [&](const QString& text) {
        return text.mid(from, at - from + 20)
            .replace('\n', QStringLiteral("\\n"))
            .replace('\t', QStringLiteral("\\t"));
    };
    return QStringLiteral(
               "%1 of %2 characters arrived; they differ at %3: \"%4\" instead of \"%5\"")
        .arg(received.size())
        .arg(expected.size())
        .arg(at)
        .arg(shown(received), shown(expected));
}

} // namespace velquin::testing
