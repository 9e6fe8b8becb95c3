/*
 * Checks what Permissions answers and opens, and what X11SessionAccess finds in a session. The
 * tests of Permissions give it a fake session and a fake URL opener, whose counters and list of
 * opened pages show what it asked and did. The help pages are read from the source tree, since the
 * URLs lead to anchors inside them. The last tests build a real X11SessionAccess after setting the
 * environment it is to find, so the order of those two lines matters.
 */
#include "permissions/Permissions.h"
#include "Fakes.h"
#include "XServers.h"
#include "x11/X11SessionAccess.h"

#include <QtTest>

using namespace velquin;

using testing::ExtraXServer;
using testing::ScopedEnv;

class PermissionsTest : public QObject {
    Q_OBJECT
private slots:
    void checksAskTheSessionEveryTime() {
        fakes::FakeSessionAccess session;
        fakes::FakeUrlOpener opener;
        Permissions permissions(session, opener, QUrl("file:///help#typing"),
                                QUrl("file:///help#screen"));
        QVERIFY(permissions.typingAccessGranted());
        session.input = false;
        QVERIFY(!permissions.typingAccessGranted());
        // One question to the session for each call; an answer kept from the first call would
        // leave this at 1 and hide a permission lost meanwhile.
        QCOMPARE(session.inputChecks, 2);

        session.screen = false;
        QVERIFY(!permissions.screenAccessGranted());
        QVERIFY(!permissions.requestScreenAccess());
        session.screen = true;
        QVERIFY(permissions.requestScreenAccess());
        // One screenAccessGranted() and two requestScreenAccess(): a request asks the session
        // afresh too, and returns what it finds.
        QCOMPARE(session.screenChecks, 3);
        // Checking never opens anything.
        QVERIFY(opener.opened.isEmpty());
    }

    void requestTypingAccessChangesNothing() {
        fakes::FakeSessionAccess session;
        fakes::FakeUrlOpener opener;
        Permissions permissions(session, opener, QUrl("file:///help#typing"), QUrl());
        permissions.requestTypingAccess();
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(permissions.typingAccessGranted());
    }

    void settingsOpenTheirHelpPages() {
        fakes::FakeSessionAccess session;
        fakes::FakeUrlOpener opener;
        Permissions permissions(session, opener, QUrl("file:///help#typing"),
                                QUrl("file:///help#screen"));
        permissions.openTypingAccessHelp();
        permissions.openScreenAccessHelp();
        QCOMPARE(opener.opened,
                 QList<QUrl>({QUrl("file:///help#typing"), QUrl("file:///help#screen")}));
    }

    void aMissingHelpPageOpensNothing() {
        fakes::FakeSessionAccess session;
        fakes::FakeUrlOpener opener;
        // Two kinds of unusable page: an empty URL, and one QUrl cannot parse because its
        // bracketed host is never closed.
        Permissions permissions(session, opener, QUrl(), QUrl("http://[broken"));
        permissions.openTypingAccessHelp();
        permissions.openScreenAccessHelp();
        QVERIFY(opener.opened.isEmpty());
    }

    void helpPagesExplainBothPermissionsInEveryLanguage() {
        for (const char* lang : {"en", "fr", "es", "de"}) {
            QFile page(
                QStringLiteral(VELQUIN_SOURCE_DIR "/data/help/%1/permissions.html").arg(lang));
            QVERIFY2(page.open(QIODevice::ReadOnly), lang);
            const QByteArray html = page.readAll();
            // These ids are the fragments of the help URLs, as in help#typing; without them the
            // page would open at its top.
            QVERIFY2(html.contains("id=\"typing\"") && html.contains("id=\"screen\""), lang);
            QVERIFY2(html.contains(QByteArray("lang=\"") + lang + "\""), lang);
        }
    }

    // The real session: the headless X server of the test run offers XTEST and XInput 2.
    void realX11SessionAllowsBoth() {
        X11SessionAccess session;
        QVERIFY(session.inputInjectionAvailable());
        QVERIFY(session.screenReadable());
    }

    void waylandSessionAllowsNeither() {
        // DISPLAY stays as it is, so a refusal here comes from the session type and not from a
        // missing server.
        ScopedEnv wayland("XDG_SESSION_TYPE", "wayland");
        X11SessionAccess session;
        QVERIFY(!session.inputInjectionAvailable());
        QVERIFY(!session.screenReadable());
    }

    void noDisplayAllowsNeither() {
        // An empty display name, then a display number where no server is expected.
        for (const QByteArray& display : {QByteArray(), QByteArray(":4242")}) {
            ScopedEnv env("DISPLAY", display);
            X11SessionAccess session;
            QVERIFY(!session.inputInjectionAvailable());
            QVERIFY(!session.screenReadable());
        }
    }

    void serverWithoutXtestCannotType() {
        // The server runs without XTEST but is otherwise usable, which shows that the two answers
        // are independent: no typing, yet a readable screen.
        ExtraXServer server({"-extension", "XTEST"});
        QVERIFY(server.started());
        ScopedEnv env("DISPLAY", server.display());
        X11SessionAccess session;
        QVERIFY(!session.inputInjectionAvailable());
        QVERIFY(session.screenReadable());
    }
};

// Runs on a QCoreApplication, which needs no display of its own while the tests change DISPLAY.
QTEST_GUILESS_MAIN(PermissionsTest)
#include "PermissionsTest.moc"
