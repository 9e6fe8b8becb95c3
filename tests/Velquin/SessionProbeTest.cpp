// Which session Velquin takes itself to run in, from the environment and the displays that answer.

#include "app/SessionProbe.h"

#include <QtTest>

using namespace velquin;

// QTest table cells travel as QVariant, so an enum used with addColumn and QFETCH has to be a
// declared metatype.
Q_DECLARE_METATYPE(SessionKind)

class SessionProbeTest : public QObject {
    Q_OBJECT

private slots:
    // A row gives the three environment values, then which display answers, then the expected
    // choice. The answers are stated apart from the names, so a socket can be named and still be
    // dead.
    void choosesTheSession_data() {
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("waylandAnswers");
        QTest::addColumn<bool>("x11Answers");
        QTest::addColumn<SessionKind>("kind");
        QTest::addColumn<QString>("problem"); // a part of it; empty: none
        // Expected true in the two rows where a session type of "wayland" ends up on X11: the
        // choice works, but the user is told it differs from what was asked for.
        QTest::addColumn<bool>("note");

        QTest::addRow("Wayland session")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << true << true
            << SessionKind::wayland << QString() << false;
        QTest::addRow("Wayland, told in capitals")
            << QByteArray("Wayland") << QByteArray("wayland-0") << QByteArray() << true << false
            << SessionKind::wayland << QString() << false;
        QTest::addRow("X11 session beside a Wayland socket")
            << QByteArray("x11") << QByteArray("wayland-0") << QByteArray(":0") << true << true
            << SessionKind::x11 << QString() << false;
        QTest::addRow("no session type, Wayland socket")
            << QByteArray() << QByteArray("wayland-1") << QByteArray(":1") << true << true
            << SessionKind::wayland << QString() << false;
        QTest::addRow("no session type, X display only")
            << QByteArray() << QByteArray() << QByteArray(":0") << false << true << SessionKind::x11
            << QString() << false;
        QTest::addRow("Wayland socket dead, Xwayland answers")
            << QByteArray("wayland") << QByteArray("wayland-9") << QByteArray(":0") << false << true
            << SessionKind::x11 << QString() << true;
        // WAYLAND_DISPLAY is empty here, yet the Wayland probe must still be called, because the
        // session type alone asks for Wayland.
        QTest::addRow("Wayland session with only DISPLAY reachable")
            << QByteArray("wayland") << QByteArray() << QByteArray(":0") << false << true
            << SessionKind::x11 << QString() << true;
        // With nothing to fall back on, the kind stays Wayland and the problem must name the
        // socket, quotation marks included.
        QTest::addRow("Wayland socket dead, no X display")
            << QByteArray("wayland") << QByteArray("wayland-9") << QByteArray() << false << false
            << SessionKind::wayland << QString("\"wayland-9\"") << false;
        QTest::addRow("Wayland socket and X display both dead")
            << QByteArray() << QByteArray("wayland-9") << QByteArray(":5") << false << false
            << SessionKind::wayland << QString("\"wayland-9\"") << false;
        QTest::addRow("X display dead")
            << QByteArray("x11") << QByteArray() << QByteArray(":7") << false << false
            << SessionKind::x11 << QString("\":7\"") << false;
        // "tty" is neither "wayland" nor "x11" and no socket is named, so the Wayland probe must
        // stay uncalled and the problem has no display to quote.
        QTest::addRow("no display at all")
            << QByteArray("tty") << QByteArray() << QByteArray() << false << false
            << SessionKind::x11 << QString("no graphical display") << false;
    }
    void choosesTheSession() {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(bool, waylandAnswers);
        QFETCH(bool, x11Answers);
        QFETCH(SessionKind, kind);
        QFETCH(QString, problem);
        QFETCH(bool, note);

        // Counted by the probe below through its reference capture, which shows whether
        // chooseSession called it at all and not just what it concluded.
        int waylandAsked = 0;
        const SessionChoice choice = chooseSession(
            {sessionType, waylandDisplay, display, {}},
            [&] {
                ++waylandAsked;
                return waylandAnswers;
            },
            [&] { return x11Answers; });
        QCOMPARE(choice.kind, kind);
        // The empty case needs its own check: every string contains the empty string, so
        // contains() would pass with an unexpected problem.
        if (problem.isEmpty())
            QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
        else
            QVERIFY2(choice.problem.contains(problem), qPrintable(choice.problem));
        // The wording of the note is left open; its presence is what the row states.
        QCOMPARE(!choice.note.isEmpty(), note);
        // The compositor is asked only where the session is meant to be a Wayland one.
        QCOMPARE(waylandAsked > 0,
                 sessionType.toLower() == "wayland" ||
                     (sessionType.toLower() != "x11" && !waylandDisplay.isEmpty()));
    }

    // Both probes answer no and Wayland is named everywhere, yet the fourth value, "offscreen",
    // decides alone and no problem is reported.
    void drawingOffScreenNeedsNoDisplay() {
        const SessionChoice choice = chooseSession(
            {"wayland", "wayland-0", ":0", "offscreen"}, [] { return false; },
            [] { return false; });
        QCOMPARE(choice.kind, SessionKind::offscreen);
        QVERIFY(choice.problem.isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so these tests run on a machine without a display;
// the probes are lambdas.
QTEST_GUILESS_MAIN(SessionProbeTest)
#include "SessionProbeTest.moc"
