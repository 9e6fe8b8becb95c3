// The screen read through the desktop portal's screenshots of a headless GNOME: a window's text
// read from the picture, no file left behind, a refusal the desktop keeps and then
// asks again for; and a portal that never answers, given up on after the deadline.

#include "freedesktop/PortalScreenshotSource.h"
#include "HeadlessGnome.h"
#include "ReceiverWindow.h"
#include "WaitFor.h"
#include "capture/TextCapturer.h"
#include "tesseract/TesseractRecognizer.h"

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QtTest>

using namespace velquin;

namespace {

/// A portal that takes screenshot requests and answers them only when told, with a file it wrote.
class SilentPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    uint version() const { return 2; }
    int calls = 0;

public slots:
    QDBusObjectPath Screenshot(const QString&, const QVariantMap& options) {
        ++calls;
        QString sender = message().service().mid(1);
        sender.replace('.', '_');
        request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                      .arg(sender, options.value("handle_token").toString());
        return QDBusObjectPath(request);
    }

public:
    /// Answers the last request at last, with `file`.
    void answerLate(QDBusConnection connection, const QString& file) {
        QDBusMessage response =
            QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
        response << 0u << QVariantMap{{"uri", QUrl::fromLocalFile(file).toString()}};
        connection.send(response);
    }
    QString request;
};

} // namespace

class PortalScreenshotSourceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::HeadlessGnome> gnome_;
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        gnome_ = std::make_unique<testing::HeadlessGnome>();
        QVERIFY2(gnome_->started(), qPrintable(gnome_->failure()));
        QVERIFY(PortalScreenshotSource::offeredBy(gnome_->bus()));
    }

    void cleanupTestCase() { gnome_.reset(); }

    void readsTheScreenAndLeavesNoFile() {
        // Allowed once, as the user does in the desktop's dialog.
        QVERIFY(gnome_->setScreenshotPermission("yes"));
        QVERIFY(!PortalScreenshotSource::refused(gnome_->bus()));
        const QStringList before = gnome_->pictures();
        PortalScreenshotSource source(gnome_->bus(), gnome_->socketPath());
        const std::optional<QList<QRect>> displays = source.displays();
        QVERIFY(displays);
        QCOMPARE(*displays, QList<QRect>{QRect(0, 0, 1280, 800)});
        const auto shot = source.captureDisplays(*displays);
        const QList<QImage>* images = std::get_if<QList<QImage>>(&shot);
        QVERIFY2(images, "the portal gave no picture");
        QCOMPARE(images->size(), 1);
        QCOMPARE(images->first().size(), QSize(1280, 800));
        QCOMPARE(gnome_->pictures(), before);

        // A part of the screen comes at its own size.
        const std::optional<QImage> part =
            source.captureOn(QRect(0, 0, 1280, 800), QRect(0, 0, 120, 32));
        QVERIFY(part);
        QCOMPARE(part->size(), QSize(120, 32));
        QCOMPARE(gnome_->pictures(), before);
    }

    void readsAWindowsText() {
        QVERIFY(gnome_->setScreenshotPermission("yes"));
        auto window = testing::readyReceiver(dir_.filePath("shown.txt"), gnome_->environment(),
                                             testing::ReceiverWindow::Toolkit::qt,
                                             {"--show", "Quarterly report ready"});
        QVERIFY(window);
        PortalScreenshotSource source(gnome_->bus(), gnome_->socketPath());
        TesseractRecognizer recognizer;
        QString text;
        // The window may take a frame or two to show once it has the focus.
        WAIT_VERIFY2(
            [&] {
                const auto shot = source.captureDisplays({QRect(0, 0, 1280, 800)});
                const QList<QImage>* images = std::get_if<QList<QImage>>(&shot);
                text = images
                           ? TextCapturer::recognize(recognizer, images->first(), {"en-US"}, false)
                           : QString();
                return text.contains("Quarterly report ready");
            }(),
            qPrintable("read: " + text), 20000);
    }

    void aRefusalIsKeptUntilAskedAgain() {
        QVERIFY(gnome_->setScreenshotPermission("no"));
        QVERIFY(PortalScreenshotSource::refused(gnome_->bus()));
        PortalScreenshotSource source(gnome_->bus(), gnome_->socketPath());
        const auto shot = source.captureDisplays({QRect(0, 0, 1280, 800)});
        QVERIFY(std::holds_alternative<ScreenFailure>(shot));
        QCOMPARE(std::get<ScreenFailure>(shot), ScreenFailure::refused);
        PortalScreenshotSource::askAgain(gnome_->bus());
        QVERIFY(!PortalScreenshotSource::refused(gnome_->bus()));
    }

    void aPortalThatNeverAnswersIsGivenUpOn() {
        // On a bus of its own: the desktop's has its real portal.
        QVERIFY(QDir().mkpath(dir_.filePath("silent")));
        testing::PrivateBus bus(dir_.filePath("silent"));
        QVERIFY2(bus.started(), qPrintable(bus.failure()));
        // Served from a thread of its own, as another process would: the source's calls block.
        SilentPortal silent;
        QThread serving;
        serving.start();
        const auto stop = qScopeGuard([&] {
            serving.quit();
            serving.wait();
        });
        QDBusConnection portal = bus.connect("silent-portal");
        silent.moveToThread(&serving);
        QVERIFY(portal.registerObject("/org/freedesktop/portal/desktop", &silent,
                                      QDBusConnection::ExportAllSlots |
                                          QDBusConnection::ExportAllProperties));
        QVERIFY(portal.registerService("org.freedesktop.portal.Desktop"));
        const QDBusConnection client = bus.connect("screenshot-client");
        QVERIFY(PortalScreenshotSource::offeredBy(client));
        PortalScreenshotSource source(client, gnome_->socketPath(), 500);
        QElapsedTimer clock;
        clock.start();
        const auto shot = source.captureDisplays({QRect(0, 0, 1280, 800)});
        QVERIFY(std::holds_alternative<ScreenFailure>(shot));
        QCOMPARE(std::get<ScreenFailure>(shot), ScreenFailure::unanswered);
        QCOMPARE(silent.calls, 1);
        QVERIFY2(clock.elapsed() < 10000,
                 qPrintable(QString("gave up after %1 ms").arg(clock.elapsed())));

        // Its answer comes after all: the file it names is removed all the same.
        const QString late = dir_.filePath("Screenshot.png");
        QImage(10, 10, QImage::Format_RGB32).save(late);
        QVERIFY(QFile::exists(late));
        silent.answerLate(portal, late);
        WAIT_VERIFY2(!QFile::exists(late), "the late screenshot was left behind", 10000);
    }
};

QTEST_GUILESS_MAIN(PortalScreenshotSourceTest)
#include "PortalScreenshotSourceTest.moc"
