// The clipboard adapter and the history against the real X server, with another process copying.

#include "x11/X11Pasteboard.h"
#include "history/ClipboardHistory.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class X11PasteboardTest : public QObject {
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

private slots:
    void anotherApplicationsTextIsRecordedUnlessConcealed() {
        X11Pasteboard pasteboard;
        ClipboardHistory history(pasteboard, 10);
        history.start(0.05);

        auto plain = copier("copied elsewhere", false);
        QTRY_COMPARE_WITH_TIMEOUT(history.items(), QStringList({"copied elsewhere"}), 20000);
        QCOMPARE(pasteboard.string(), QString("copied elsewhere"));
        plain->terminate();
        plain->waitForFinished();

        const qint64 before = pasteboard.changeCount();
        auto concealed = copier("hunter2", true);
        QTRY_VERIFY_WITH_TIMEOUT(
            pasteboard.changeCount() != before && pasteboard.string() == QString("hunter2"), 20000);
        QVERIFY(pasteboard.types().contains(ClipboardHistory::passwordManagerHint));
        QTest::qWait(300);
        QCOMPARE(history.items(), QStringList({"copied elsewhere"}));
        concealed->terminate();
        concealed->waitForFinished();
    }
};

QTEST_MAIN(X11PasteboardTest)
#include "X11PasteboardTest.moc"
