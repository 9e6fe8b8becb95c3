#include "freedesktop/AtspiSelectedText.h"
#include "AccessibilityBus.h"
#include "WaitFor.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velquin;

class AtspiSelectedTextTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void withoutAnAccessibilityBusThereIsNone() {
        // The test run's session bus names no accessibility bus.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(AtspiSelectedText().selectedText(), std::nullopt);
        QVERIFY(timer.elapsed() < 1000);
    }

    void aBusThatNeverAnswersIsGivenUpInTime() {
        QLocalServer silent;
        QVERIFY(silent.listen(dir_.filePath("silent-bus")));
        QList<QLocalSocket*> accepted;
        connect(&silent, &QLocalServer::newConnection, this,
                [&] { accepted << silent.nextPendingConnection(); });
        QElapsedTimer timer;
        timer.start();
        AtspiSelectedText reader("unix:path=" + dir_.filePath("silent-bus"), 300);
        QCOMPARE(reader.selectedText(), std::nullopt);
        // Given up at its own deadline, not at the bus's default of 25 seconds.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        // Nothing of it is left waiting, and the program's own session bus goes on answering.
        timer.restart();
        const QDBusReply<QStringList> names =
            QDBusConnection::sessionBus().interface()->registeredServiceNames();
        QVERIFY(names.isValid());
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    void theSelectionOfARealApplication() {
        // The desktop's accessibility bus, and a Qt window serving its widgets on it.
        testing::AccessibilityBus accessibility;
        QVERIFY(accessibility.ready());
        QProcess window;
        window.setProcessEnvironment(testing::AccessibilityBus::servingEnvironment());
        const QString out = dir_.filePath("shown.txt");
        window.start(VELQUIN_RECEIVER, {"--out", out, "--show", "  Selected words\n", "--select"});
        WAIT_VERIFY(QFile::exists(out), 20000);

        std::optional<QString> read;
        AtspiSelectedText reader(QString(), 2000);
        WAIT_VERIFY((read = reader.selectedText()).has_value(), 15000);
        QCOMPARE(*read, QString("Selected words"));

        window.terminate();
        window.waitForFinished(5000);
    }
};

QTEST_MAIN(AtspiSelectedTextTest)
#include "AtspiSelectedTextTest.moc"
