#include "app/AppDelegate.h"

#include "coexistence/Coexistence.h"
#include "commands/MenuBarController.h"
#include "commands/Notifier.h"
#include "history/ClipboardHistory.h"
#include "hotkeys/HotkeyManager.h"
#include "permissions/Permissions.h"
#include "platform/NotificationCenter.h"
#include "platform/TextRecognizer.h"
#include "settings/Settings.h"
#include "settings/SettingsWindowState.h"
#include "typing/KeyboardTyper.h"
#include "typing/KeycodeMapper.h"
#include "updates/Updates.h"

#include <QPointer>

namespace velquin {

const std::uint32_t AppDelegate::hotkeySignature = HotkeyManager::fourCharCode("VLQN");

AppDelegate::AppDelegate(Settings& settings, Services services, QStringList arguments,
                         QObject* parent)
    : QObject(parent), settings_(settings), services_(std::move(services)),
      arguments_(std::move(arguments)),
      history_(std::make_unique<ClipboardHistory>(services_.pasteboard, historyLimit)),
      hotkeys_(std::make_unique<HotkeyManager>(services_.hotkeyService, hotkeySignature)) {}

AppDelegate::~AppDelegate() = default;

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

    // Typing: the mapper follows the layout in use, the typer types through it.
    mapper_ = std::make_unique<KeycodeMapper>(services_.keyboardLayout);
    typer_ = std::make_unique<KeyboardTyper>(*mapper_, services_.keyInjector,
                                             services_.escapeMonitor, services_.clock);

    // Capture: the languages and the correction flag are read from the settings at each capture;
    // the picker shows no hint.
    if (services_.picker) {
        Settings& settings = settings_;
        capturer_ = std::make_unique<TextCapturer>(
            [&settings] {
                return OCROptions(settings.ocrLanguages(), settings.ocrLanguageCorrection());
            },
            [] { return std::optional<QString>(); }, services_.selectedTextReader,
            TextCapturer::Ports{services_.permissions, *services_.picker, services_.screen,
                                services_.recognizer});
    }
    // The commands, which also take the global shortcuts: once this returns, they work.
    std::shared_ptr<TextRecognizer> recognizer = services_.recognizer;
    menuBar_ = std::make_unique<MenuBarController>(
        settings_, *typer_, hotkeys_.get(),
        MenuBarController::Services{services_.permissions, services_.notifier, services_.pasteboard,
                                    capturer_.get(), history_.get(), services_.updates,
                                    services_.opener,
                                    [recognizer]() -> QStringList {
                                        if (!recognizer)
                                            return OCROptions::defaultLanguages;
                                        return TextCapturer::supportedLanguages(*recognizer);
                                    },
                                    services_.showAbout, services_.statusItem});

    // Notifications: the answer arrives later and only sets the notifier's flag. Asked only now
    // that the shortcuts are taken, so that whoever waits for Velquin to be ready can use them.
    services_.notificationCenter.requestAuthorization();

    // Task bar presence as stored.
    settings_.applyDockVisibility(settings_.showInDock());

    // The clipboard history follows the clipboard from now on.
    history_->start(historyPollInterval);

    // Update checks.
    if (services_.updates)
        services_.updates->start();

    // Brindle, if it runs now or starts later.
    if (services_.applications) {
        coexistence_ = std::make_unique<Coexistence>(*services_.applications, services_.notifier,
                                                     services_.isTestHost);
        coexistence_->start();
    }

    // The window the launch opens.
    launchWindowChoice_ = launchWindow(arguments_, services_.permissions.accessibilityGranted());
    if (launchWindowChoice_ == LaunchWindow::settingsPermissions)
        menuBar_->settingsState().setTab(SettingsTab::permissions);
    if (launchWindowChoice_ != LaunchWindow::none)
        menuBar_->showSettingsWindow();
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (!hasVisibleWindows && menuBar_)
        menuBar_->showSettingsWindow();
    return true;
}

} // namespace velquin
