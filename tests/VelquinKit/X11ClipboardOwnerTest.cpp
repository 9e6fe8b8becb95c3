// Velquin's text on the X11 clipboard from a program whose windows do not speak X11 (a Wayland
// client writing Xwayland's clipboard): taken with a selection owner of its own and read back by
// another client, in every text format, in increments when large, until another client takes it.

#include "x11/X11ClipboardOwner.h"
#include "ClipboardOwners.h"
#include "WaitFor.h"
#include "x11/X11Clipboard.h"
#include "x11/X11ClipboardReader.h"

#include <QtTest>
#include <thread>

using namespace velquin;

namespace {

/// What another client reads of the clipboard, served meanwhile by this thread's event loop.
std::optional<ClipboardContent> readAsAnotherClient(qsizetype maximumTextLength) {
    std::optional<ClipboardContent> content;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        X11ClipboardReader other(5000);
        content = other.read({}, maximumTextLength);
        done = true;
    });
    const bool ended = QTest::qWaitFor([&] { return bool(done); }, 20000);
    reader.join();
    if (!ended)
        qWarning("the read never ended");
    return content;
}

} // namespace

class X11ClipboardOwnerTest : public QObject {
    Q_OBJECT

private slots:
    void anotherClientReadsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QString("Quarterly report: 12 € — café 👍");
        QTest::newRow("a megabyte, in increments")
            << QString("abcdefghijklmnopqrstuvwxyz").repeated(40000);
        QTest::newRow("empty") << QString();
    }
    void anotherClientReadsTheText() {
        QFETCH(QString, text);
        X11ClipboardOwner owner;
        QVERIFY(owner.setText(text));
        QVERIFY(owner.owns());
        const std::optional<ClipboardContent> content = readAsAnotherClient(2 << 20);
        QVERIFY(content);
        QCOMPARE(content->text, std::optional<QString>(text));
        for (const char* type :
             {"UTF8_STRING", "text/plain;charset=utf-8", "TEXT", "STRING", "TARGETS"})
            QVERIFY2(content->types.contains(type), type);
    }

    void anotherClientsCopyEndsIt() {
        X11ClipboardOwner owner;
        QVERIFY(owner.setText("Velquin's"));
        testing::ClipboardOwners others;
        others.own(0, {{"UTF8_STRING", "another's"}});
        WAIT_VERIFY2(!owner.owns(), "the selection was never taken back", 5000);
        QCOMPARE(readAsAnotherClient(100).value().text, std::optional<QString>("another's"));
    }

    // The clipboard of a Velquin whose windows are not X11 clients (here: none at all) writes
    // through the owner, and reads its own text back like any other.
    void theClipboardWritesThroughTheOwnerWhereQtDoesNotSpeakX11() {
        QVERIFY(QGuiApplication::platformName() != "xcb");
        X11Clipboard clipboard;
        QSignalSpy changes(&clipboard, &Clipboard::changed);
        clipboard.setString("captured é");
        WAIT_VERIFY(!changes.isEmpty(), 5000);
        QCOMPARE(readAsAnotherClient(100).value().text, std::optional<QString>("captured é"));
    }
};

QTEST_GUILESS_MAIN(X11ClipboardOwnerTest)
#include "X11ClipboardOwnerTest.moc"
