// Velquin's entry point: reads the command line, hands a request over to a running Velquin, and
// otherwise makes the desktop's real adapters and the launcher over them.

#include "AppInfo.h"
#include "RegionPicker/RegionPicker.h"
#include "app/ActionRouter.h"
#include "app/BackEnds.h"
#include "app/CommandLine.h"
#include "app/DisplayLoss.h"
#include "app/Launcher.h"
#include "app/RecognizeFiles.h"
#include "app/Relaunch.h"
#include "app/SessionBusWatch.h"
#include "app/SessionProbe.h"
#include "app/SingleInstance.h"
#include "app/Terminal.h"
#include "app/UnixSignals.h"
#include "app/UnopenedAddress.h"
#include "design/Appearance.h"
#include "design/Artwork.h"
#include "design/PictureCache.h"
#include "freedesktop/AtspiSelectedText.h"
#include "freedesktop/DBusNotificationCenter.h"
#include "freedesktop/DBusRunningApplications.h"
#include "freedesktop/DesktopUrlOpener.h"
#include "freedesktop/PortalColorScheme.h"
#include "freedesktop/PortalRequests.h"
#include "freedesktop/PortalShortcuts.h"
#include "freedesktop/XdgAutostart.h"
#include "i18n/Localization.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "tesseract/TesseractRecognizer.h"
#include "xkb/XkbLayoutName.h"
#include "xkb/XkbTargetKeys.h"

#include <QApplication>
#include <QDBusConnection>
#include <QPixmapCache>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <malloc.h>

using namespace velquin;

namespace {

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

/// What Velquin's windows used goes back once the last one has closed: Velquin stays resident.
void releaseMemoryWhenWindowsClose(QApplication& app) {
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
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const CommandLine commandLine = CommandLine::parse(arguments);
    switch (commandLine.request) {
    case CommandLine::Request::help:
        printLine(stdout, commandLine.helpText);
        return 0;
    case CommandLine::Request::version:
        printLine(stdout, CommandLine::versionText());
        return 0;
    case CommandLine::Request::error:
        printLine(stderr,
                  QStringLiteral("velquin: %1\nTry 'velquin --help'.").arg(commandLine.error));
        return 2;
    case CommandLine::Request::recognize: {
        // The recognizer never needs a display.
        QCoreApplication app(argc, argv);
        return recognizeFiles(commandLine.files, commandLine.languages);
    }
    case CommandLine::Request::run:
        break;
    }
    // A layout this computer cannot compile would type with its own one instead: refused here,
    // where the user who asked for it sees why.
    for (const QString& layout : commandLine.parameters) {
        const std::optional<XkbLayoutName> name = XkbLayoutName::parse(layout);
        if (!name || !XkbTargetKeys::compile(name->layout, name->variant)) {
            printLine(stderr, QStringLiteral("velquin: this computer has no keyboard layout "
                                             "\"%1\" (try: localectl list-x11-keymap-layouts, "
                                             "localectl list-x11-keymap-variants LAYOUT).")
                                  .arg(layout));
            return 2;
        }
    }

    // A launch while Velquin runs only passes its request on: done before anything else is set up,
    // so that the running Velquin answers as soon as possible.
    const QString appId = QString::fromLatin1(appInfo::id);
    const bool awaitPrevious = qEnvironmentVariableIsSet(SingleInstance::awaitPreviousVariable);
    if (!awaitPrevious) {
        switch (SingleInstance::handOver(appId, commandLine.action, commandLine.parameters)) {
        case SingleInstance::HandOver::handedOver:
            return 0;
        case SingleInstance::HandOver::noAnswer:
            printLine(stderr, QStringLiteral("velquin: the running Velquin did not answer."));
            return 1;
        case SingleInstance::HandOver::nobodyRuns:
            if (commandLine.action == QLatin1String("quit") ||
                commandLine.action == QLatin1String("stop"))
                return 0; // nothing runs that could quit or type
            break;
        }
    }

    const SessionChoice session = probeSession();
    if (!session.problem.isEmpty()) {
        printLine(stderr, session.problem);
        return 2;
    }
    if (!session.note.isEmpty())
        printLine(stderr, session.note);
    // Velquin's windows belong to the session it types into: a native Wayland client on Wayland,
    // an X11 one on X11 (where it speaks to the X server directly too).
    if (session.kind == SessionKind::wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
    else if (session.kind == SessionKind::x11)
        qputenv("QT_QPA_PLATFORM", "xcb");

    watchForDisplayLoss(session.kind);
    QApplication app(argc, argv);
    // The name panels list the tray item by. No display name: Qt would add it to every window's
    // title ("Velquin Settings — Velquin").
    QApplication::setApplicationName(QString::fromLatin1(appInfo::name));
    QApplication::setApplicationVersion(QString::fromLatin1(appInfo::version));
    QApplication::setDesktopFileName(appId);
    QApplication::setWindowIcon(appIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    releaseMemoryWhenWindowsClose(app);
    // The desktop portal keeps consents and shortcuts with the application's id, which a program
    // that is not sandboxed tells it before it asks anything else.
    PortalShortcuts::registerApplication(QDBusConnection::sessionBus(), appId);
    // And again, before anything else is asked of it, to each portal that comes later (one that
    // restarted knows nothing of the earlier one's id, and would keep grants under none).
    PortalRequests::setApplicationId(appId);
    // From here on a termination request ends the event loop in order, even one that arrives
    // while Velquin is still starting.
    UnixSignals unixSignals;
    QObject::connect(&unixSignals, &UnixSignals::terminationRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    SingleInstance instance(QDBusConnection::sessionBus(), appId);
    instance.setActions(ActionRouter::actions(), &ActionRouter::accepts);
    qunsetenv(SingleInstance::awaitPreviousVariable);
    const SingleInstance::Role role = instance.claim(awaitPrevious);
    if (role == SingleInstance::Role::secondary) {
        // Another launch took the name in the meantime.
        if (SingleInstance::handOver(appId, commandLine.action, commandLine.parameters) ==
            SingleInstance::HandOver::handedOver)
            return 0;
        printLine(stderr, QStringLiteral("velquin: the running Velquin did not answer."));
        return 1;
    }
    if (role == SingleInstance::Role::standalone)
        printLine(stderr, QStringLiteral("velquin: no D-Bus session bus; running without "
                                         "notifications and without single-instance checks."));
    if (commandLine.action == QLatin1String("quit") || commandLine.action == QLatin1String("stop"))
        return 0; // nothing runs that could quit or type
    std::unique_ptr<SessionBusWatch> busWatch;
    if (role == SingleInstance::Role::primary) {
        busWatch = std::make_unique<SessionBusWatch>(QDBusConnection::sessionBus(), [] {
            return relaunch(QCoreApplication::applicationFilePath());
        });
        QObject::connect(busWatch.get(), &SessionBusWatch::quitRequested, &app,
                         [](int status) { QCoreApplication::exit(status); });
    }

    // The desktop's real adapters; the rest of Velquin sees them through their ports.
    BackEnds ends = BackEnds::make(session.kind);
    XdgAutostart autostart(appId, QString::fromLatin1(appInfo::name),
                           {QCoreApplication::applicationFilePath()});
    Settings settings(Settings::openStandardStore(), autostart, *ends.presence);
    installInterfaceLanguage(chooseInterfaceLanguage(Settings::forcedLanguages(settings.store()),
                                                     QLocale::system().uiLanguages()));
    // Light or dark, as the desktop prefers.
    PortalColorScheme colorScheme(QDBusConnection::sessionBus());
    Appearance::shared().follow(&colorScheme);
    Appearance::shared().applyToApplication();

    DesktopUrlOpener opener([](const QUrl& url) { tellUnopenedAddress(url); });
    DBusNotificationCenter notifications(QDBusConnection::sessionBus(),
                                         QString::fromLatin1(appInfo::name), appId, appId);
    SystemClock clock;
    AtspiSelectedText selectedText;
    DBusRunningApplications applications(QDBusConnection::sessionBus());

    Launcher launcher(settings,
                      Desktop{*ends.session, opener, notifications, *ends.keyboardLayout,
                              *ends.keyInjector, *ends.escapeMonitor, clock, *ends.hotkeys,
                              *ends.clipboard, *ends.picker, selectedText, *ends.focusedWindow,
                              applications, ends.screen, std::make_shared<TesseractRecognizer>()},
                      Launcher::Options{arguments, helpPage(QStringLiteral("typing")),
                                        helpPage(QStringLiteral("screen")),
                                        // Set when Velquin is built; without one nothing is ever
                                        // checked.
                                        QUrl(QString::fromLatin1(appInfo::updateFeed)),
                                        QString::fromLatin1(appInfo::version)});
    QObject::connect(&launcher, &Launcher::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    ActionRouter router(launcher);
    QObject::connect(&instance, &SingleInstance::activateRequested, &launcher, [&launcher] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        launcher.reopen(std::any_of(windows.cbegin(), windows.cend(),
                                    [](const QWidget* w) { return w->isVisible(); }));
    });
    QObject::connect(&instance, &SingleInstance::actionRequested, &router, &ActionRouter::run);

    // Launched before the event loop runs: a request that reached the bus name meanwhile waits
    // in the socket until everything is there to serve it.
    launcher.launch();
    // Started for an action: run it now that everything is there.
    if (!commandLine.action.isEmpty())
        QTimer::singleShot(0, &router,
                           [&] { router.run(commandLine.action, commandLine.parameters); });
    return app.exec();
}
