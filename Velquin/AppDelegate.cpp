#include "AppDelegate.h"

#include "Notifier.h"
#include "Settings.h"
#include "permissions/Permissions.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

namespace velquin {

AppDelegate::AppDelegate(Settings& settings, Services services, QStringList arguments,
                         QObject* parent)
    : QObject(parent), settings_(settings), services_(std::move(services)),
      arguments_(std::move(arguments)) {}

AppDelegate::LaunchWindow AppDelegate::launchWindow(const QStringList& arguments,
                                                    bool accessibilityGranted) {
    if (arguments.contains(QStringLiteral("--settings")))
        return LaunchWindow::settings;
    if (!accessibilityGranted)
        return LaunchWindow::settingsPermissions;
    return LaunchWindow::none;
}

void AppDelegate::applicationDidFinishLaunching() {
    // Under a test runner the objects exist but nothing starts.
    if (services_.isTestHost && services_.isTestHost())
        return;
    launched_ = true;

    // Notifications: the answer arrives later and only sets the notifier's flag.
    QPointer<Notifier> notifier(&services_.notifier);
    services_.notificationCenter.requestAuthorization([notifier](bool granted) {
        if (notifier)
            notifier->setAuthorized(granted);
    });

    // Task bar presence as stored.
    settings_.applyDockVisibility(settings_.showInDock());

    // The window the launch opens.
    launchWindowChoice_ = launchWindow(arguments_, services_.permissions.accessibilityGranted());
}

bool AppDelegate::applicationShouldHandleReopen(bool /*hasVisibleWindows*/) {
    return true;
}

} // namespace velquin
