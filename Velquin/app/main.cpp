#include "AppInfo.h"
#include "RegionPicker/RegionPicker.h"
#include "about/AboutWindowController.h"
#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/TestHost.h"
#include "app/UnixSignals.h"
#include "capture/ScreenGrabber.h"
#include "capture/TextCapturer.h"
#include "commands/MenuBarController.h"
#include "commands/Notifier.h"
#include "design/Appearance.h"
#include "design/PictureCache.h"
#include "freedesktop/AtspiSelectedText.h"
#include "freedesktop/AutostartLoginItems.h"
#include "freedesktop/DBusNotificationCenter.h"
#include "freedesktop/DBusRunningApplications.h"
#include "freedesktop/DesktopUrlOpener.h"
#include "freedesktop/PortalColorScheme.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"
#include "platform/Clock.h"
#include "settings/Settings.h"
#include "tesseract/TesseractRecognizer.h"
#include "tray/StatusIcon.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"
#include "x11/X11EscapeMonitor.h"
#include "x11/X11HotkeyService.h"
#include "x11/X11KeyInjector.h"
#include "x11/X11KeyboardLayout.h"
#include "x11/X11Pasteboard.h"
#include "x11/X11ScreenSource.h"
#include "x11/X11SessionAccess.h"
#include "x11/X11SpareKeys.h"
#include "x11/X11TaskbarPresence.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "x11/Xcb.h"
#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace velquin;

namespace {

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

/// Why Velquin cannot open its windows here, or empty when an X display answers.
QString displayProblem() {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return QStringLiteral("velquin: this Wayland session offers no X11 display (DISPLAY is "
                                  "not set). Velquin needs an X11 session, or Xwayland.");
        return QStringLiteral("velquin: no graphical display (DISPLAY is not set). Velquin is a "
                              "desktop tray program and needs an X11 session.");
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("velquin: cannot connect to the X display \"%1\".")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

QUrl helpPage(const QString& fragment) {
    QString path =
        dataFilePath(QStringLiteral("help/%1/permissions.html").arg(interfaceLanguage()));
    if (path.isEmpty())
        path = dataFilePath(QStringLiteral("help/en/permissions.html"));
    if (path.isEmpty())
        return {};
    QUrl url = QUrl::fromLocalFile(path);
    url.setFragment(fragment);
    return url;
}

/// Prints the text of each image; with several, each under a "==> FILE <==" header.
int recognizeFiles(int argc, char* argv[], const CommandLine& commandLine) {
    QCoreApplication app(argc, argv);
    QStringList languages = commandLine.languages;
    bool correction = true;
    // The recognizer never needs a display.
    {
        AutostartLoginItems loginItems(QString::fromLatin1(appInfo::id),
                                       QString::fromLatin1(appInfo::name), {});
        X11TaskbarPresence presence;
        const Settings settings(Settings::openStandardStore(), loginItems, presence);
        if (languages.isEmpty())
            languages = settings.ocrLanguages();
        correction = settings.ocrLanguageCorrection();
    }
    TesseractRecognizer recognizer;
    if (recognizer.engineLanguages(languages).isEmpty()) {
        print(stderr, QStringLiteral("velquin: no Tesseract language data in %1 for %2.")
                          .arg(recognizer.dataPath(), languages.join(QLatin1Char(','))));
        return 1;
    }
    int status = 0;
    const bool headers = commandLine.files.size() > 1;
    for (qsizetype i = 0; i < commandLine.files.size(); ++i) {
        const QString& file = commandLine.files[i];
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            print(stderr, QStringLiteral("velquin: cannot read the image %1: %2")
                              .arg(file, reader.errorString()));
            status = 1;
            continue;
        }
        const QString text = TextCapturer::recognize(recognizer, image, languages, correction);
        if (headers)
            print(stdout, QStringLiteral("%1==> %2 <==").arg(i > 0 ? "\n" : "", file));
        if (!text.isEmpty())
            print(stdout, text);
    }
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const CommandLine commandLine = CommandLine::parse(arguments);
    switch (commandLine.request) {
    case CommandLine::Request::help:
        print(stdout, commandLine.helpText);
        return 0;
    case CommandLine::Request::version:
        print(stdout, CommandLine::versionText());
        return 0;
    case CommandLine::Request::error:
        print(stderr, QStringLiteral("velquin: %1\nTry 'velquin --help'.").arg(commandLine.error));
        return 2;
    case CommandLine::Request::recognize:
        return recognizeFiles(argc, argv, commandLine);
    case CommandLine::Request::run:
        break;
    }

    // A launch while Velquin runs only passes its request on: done before anything else is set up,
    // so that the running Velquin answers as soon as possible.
    const bool awaitPrevious = qEnvironmentVariableIsSet(SingleInstance::awaitPreviousVariable);
    if (!awaitPrevious) {
        switch (SingleInstance::handOver(QString::fromLatin1(appInfo::id), commandLine.action)) {
        case SingleInstance::HandOver::handedOver:
            return 0;
        case SingleInstance::HandOver::noAnswer:
            print(stderr, QStringLiteral("velquin: the running Velquin did not answer."));
            return 1;
        case SingleInstance::HandOver::nobodyRuns:
            if (commandLine.action == QLatin1String("quit"))
                return 0; // nothing runs that could quit
            break;
        }
    }

    if (const QString problem = displayProblem(); !problem.isEmpty()) {
        print(stderr, problem);
        return 2;
    }
    // Velquin speaks to the X server directly (key grabs, XTEST, the root window).
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(appInfo::executable));
    QApplication::setApplicationDisplayName(QString::fromLatin1(appInfo::name));
    QApplication::setApplicationVersion(QString::fromLatin1(appInfo::version));
    QApplication::setDesktopFileName(QString::fromLatin1(appInfo::id));
    QApplication::setWindowIcon(appIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    // Velquin stays resident: what its windows used goes back once the last one has closed (and
    // been deleted).
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] {
        QTimer::singleShot(1000, [] {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            if (std::any_of(windows.cbegin(), windows.cend(),
                            [](const QWindow* window) { return window->isVisible(); }))
                return;
            PictureCache::clearAll();
            QPixmapCache::clear();
            malloc_trim(0);
        });
    });
    // From here on a termination request ends the event loop in order, even one that arrives
    // while Velquin is still starting.
    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    SingleInstance instance(QDBusConnection::sessionBus(), QString::fromLatin1(appInfo::id));
    instance.setActions({QStringLiteral("settings"), QStringLiteral("quit"),
                         QStringLiteral("type-clipboard"), QStringLiteral("capture")});
    qunsetenv(SingleInstance::awaitPreviousVariable);
    const SingleInstance::Role role = instance.claim(awaitPrevious);
    if (role == SingleInstance::Role::secondary) {
        // Another launch took the name in the meantime.
        if (SingleInstance::handOver(QString::fromLatin1(appInfo::id), commandLine.action) ==
            SingleInstance::HandOver::handedOver)
            return 0;
        print(stderr, QStringLiteral("velquin: the running Velquin did not answer."));
        return 1;
    }
    if (role == SingleInstance::Role::standalone)
        print(stderr, QStringLiteral("velquin: no D-Bus session bus; running without "
                                     "notifications and without single-instance checks."));
    if (commandLine.action == QLatin1String("quit"))
        return 0; // nothing runs that could quit

    // Every adapter to the desktop is made here; the rest of Velquin sees them through ports.
    AutostartLoginItems loginItems(QString::fromLatin1(appInfo::id),
                                   QString::fromLatin1(appInfo::name),
                                   {QCoreApplication::applicationFilePath()});
    X11TaskbarPresence presence;
    Settings settings(Settings::openStandardStore(), loginItems, presence);
    installInterfaceLanguage(chooseInterfaceLanguage(Settings::forcedLanguages(settings.store()),
                                                     QLocale::system().uiLanguages()));
    DBusNotificationCenter notificationCenter(
        QDBusConnection::sessionBus(), QString::fromLatin1(appInfo::name),
        QString::fromLatin1(appInfo::id), QString::fromLatin1(appInfo::id));
    Notifier notifier(notificationCenter);
    // Light or dark, as the desktop prefers.
    PortalColorScheme colorScheme(QDBusConnection::sessionBus());
    Appearance::shared().follow(&colorScheme);
    const auto unfollow = qScopeGuard([] { Appearance::shared().follow(nullptr); });

    // Keys a typing run of an earlier Velquin left bound when it died are put back first, before
    // the layout is read.
    if (xcb::Connection connection = xcb::connect())
        X11KeyInjector::restoreLeftoverBindings(connection.get());

    X11SessionAccess session;
    DesktopUrlOpener opener;
    AboutWindowController about(opener);
    QObject::connect(&about, &AboutWindowController::quitRequested, &app, &QApplication::quit);
    // Updates: the feed is set when Velquin is built; without one nothing is ever checked.
    UpdateChecker updateChecker(QUrl(QString::fromLatin1(appInfo::updateFeed)),
                                QString::fromLatin1(appInfo::version), settings.store());
    Updates updates(updateChecker, notifier, opener);
    Permissions permissions(session, opener, helpPage(QStringLiteral("typing")),
                            helpPage(QStringLiteral("screen")));
    X11SpareKeys spareKeys;
    X11KeyboardLayout keyboardLayout(spareKeys);
    X11KeyInjector keyInjector(spareKeys);
    X11EscapeMonitor escapeMonitor(keyboardLayout);
    SystemClock clock;
    X11HotkeyService hotkeyService(keyboardLayout);
    X11Pasteboard pasteboard;
    OverlayRegionPicking picker;
    AtspiSelectedText selectedText;
    AppDelegate::Services services{permissions,    notificationCenter, notifier,      &isTestHost,
                                   keyboardLayout, keyInjector,        escapeMonitor, clock,
                                   hotkeyService,  pasteboard};
    services.picker = &picker;
    services.screen = std::make_shared<X11ScreenSource>();
    services.recognizer = std::make_shared<TesseractRecognizer>();
    services.selectedTextReader = &selectedText;
    services.updates = &updates;
    services.opener = &opener;
    DBusRunningApplications applications(QDBusConnection::sessionBus());
    services.applications = &applications;
    services.showAbout = [&about] { about.show(); };
    services.statusItem = true;
    AppDelegate delegate(settings, std::move(services), arguments);
    const auto runAction = [&delegate](const QString& action) {
        if (action == QLatin1String("quit")) {
            QApplication::quit();
        } else if (action == QLatin1String("type-clipboard")) {
            if (MenuBarController* menuBar = delegate.menuBar())
                menuBar->typeClipboard(true);
        } else if (action == QLatin1String("capture")) {
            if (MenuBarController* menuBar = delegate.menuBar())
                menuBar->captureText();
        } else if (action == QLatin1String("settings")) {
            if (MenuBarController* menuBar = delegate.menuBar())
                menuBar->showSettingsWindow();
        }
    };

    QObject::connect(&instance, &SingleInstance::activateRequested, &delegate, [&delegate] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        delegate.applicationShouldHandleReopen(std::any_of(
            windows.cbegin(), windows.cend(), [](const QWidget* w) { return w->isVisible(); }));
    });
    QObject::connect(&instance, &SingleInstance::actionRequested, &app, runAction);

    // Launched before the event loop runs: a request that reached the bus name meanwhile waits
    // in the socket until everything is there to serve it.
    delegate.applicationDidFinishLaunching();
    if (MenuBarController* menuBar = delegate.menuBar())
        QObject::connect(menuBar, &MenuBarController::quitRequested, &app, &QApplication::quit);
    // Started for an action: run it now that everything is there.
    if (!commandLine.action.isEmpty())
        QTimer::singleShot(0, &delegate, [&] { runAction(commandLine.action); });
    return app.exec();
}
