// Links handed to the desktop through xdg-open: the real one with a browser of the test's, and
// openers that take the address or end in error, as desktops' openers do when nothing opens it.

#include "freedesktop/DesktopUrlOpener.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class DesktopUrlOpenerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    /// An executable shell script in the test's folder.
    QString script(const QString& name, const QByteArray& body) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
            return {};
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void whatTheOpenerSays_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("told");
        QTest::newRow("it took the address") << QByteArray("exit 0") << false;
        QTest::newRow("nothing opened it") << QByteArray("exit 3") << true;
        QTest::newRow("it failed") << QByteArray("exit 4") << true;
        QTest::newRow("it was killed") << QByteArray("kill -9 $$") << true;
    }
    void whatTheOpenerSays() {
        QFETCH(QByteArray, body);
        QFETCH(bool, told);
        const QString arguments = dir_.filePath("arguments");
        const QString pid = dir_.filePath("pid");
        QFile::remove(arguments);
        QFile::remove(pid);
        const QString opener = script(
            "opener", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + arguments.toUtf8() +
                          "'\necho $$ > '" + pid.toUtf8() + "'\n" + body);
        QList<QUrl> notOpened;
        DesktopUrlOpener desktop([&](const QUrl& url) { notOpened << url; }, opener);
        // Characters a shell would act on reach the opener as one argument, untouched.
        const QUrl url("https://velquin.example/a b;$(touch x)'\"`&|?q=1#part");
        QVERIFY(desktop.open(url));
        WAIT_VERIFY(read(pid).endsWith('\n'), 10000);
        QCOMPARE(read(arguments), url.toString(QUrl::FullyEncoded) + "\n");
        // Ended and reaped: Velquin has heard how it ended.
        const QString process = "/proc/" + read(pid).trimmed();
        WAIT_VERIFY2(!QFile::exists(process), qPrintable(process + " is still there"), 10000);
        QCoreApplication::processEvents();
        QCOMPARE(notOpened, told ? QList<QUrl>{url} : QList<QUrl>());
    }

    // The real xdg-open, on a desktop it does not know, finds the browser the user named.
    void xdgOpenHandsTheAddressToTheBrowser() {
        const QString opened = dir_.filePath("opened");
        const QString browser =
            script("browser", "printf '%s\\n' \"$1\" > '" + opened.toUtf8() + "'");
        qputenv("BROWSER", browser.toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "X-Test");
        // No handler of the host's is found before it.
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir_.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", dir_.filePath("data").toUtf8());
        QList<QUrl> notOpened;
        DesktopUrlOpener desktop([&](const QUrl& url) { notOpened << url; });
        const QUrl url("https://velquin.example/help?topic=typing");
        QVERIFY(desktop.open(url));
        WAIT_COMPARE(read(opened), url.toString() + "\n", 20000);
        QCOMPARE(notOpened, QList<QUrl>());
    }
};

QTEST_GUILESS_MAIN(DesktopUrlOpenerTest)
#include "DesktopUrlOpenerTest.moc"
