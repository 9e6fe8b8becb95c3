#pragma once

#include "capture/TextCapturer.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace velquin {

class ClipboardHistory;
class Clock;
class Coexistence;
class HotkeyManager;
class HotkeyService;
class KeyInjector;
class KeyMonitor;
class KeyboardLayout;
class KeyboardTyper;
class KeycodeMapper;
class MenuBarController;
class NotificationCenter;
class Notifier;
class Pasteboard;
class Permissions;
class RegionPicking;
class RunningApplications;
class ScreenSource;
class SelectedTextReader;
class Settings;
class TextRecognizer;
class Updates;
class UrlOpener;

/// Creates Velquin's long-lived objects and starts them, in a fixed order, once the application
/// has finished launching.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    /// What the launch sequence works with, besides the settings.
    struct Services {
        Permissions& permissions;
        NotificationCenter& notificationCenter;
        Notifier& notifier;
        std::function<bool()> isTestHost;
        KeyboardLayout& keyboardLayout;
        KeyInjector& keyInjector;
        KeyMonitor& escapeMonitor;
        Clock& clock;
        HotkeyService& hotkeyService;
        Pasteboard& pasteboard;
        /// What captures need from the desktop; without a picker there is no capture command.
        RegionPicking* picker = nullptr;
        std::shared_ptr<ScreenSource> screen = {};
        std::shared_ptr<TextRecognizer> recognizer = {};
        /// Reads the focused element's selected text.
        SelectedTextReader* selectedTextReader = nullptr;
        /// Updates, and what the settings window opens addresses with.
        Updates* updates = nullptr;
        UrlOpener* opener = nullptr;
        /// Where Brindle is looked for; without it the coexistence guard does not start.
        RunningApplications* applications = nullptr;
        /// Shows the About window.
        std::function<void()> showAbout = {};
        /// Puts Velquin's icon in the desktop's tray.
        bool statusItem = false;
    };

    /// The signature of Velquin's global shortcuts.
    static const std::uint32_t hotkeySignature;

    /// Which window a launch opens.
    enum class LaunchWindow {
        none,
        settings,            ///< the settings window on the tab it holds
        settingsPermissions, ///< the settings window on its permissions tab
    };

    AppDelegate(Settings& settings, Services services, QStringList arguments,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    /// The start-up sequence; does nothing past its first step under a test runner. Velquin is
    /// ready once it has asked for notifications: its shortcuts are taken by then.
    void applicationDidFinishLaunching();
    /// Velquin was opened again while it runs. Always answers true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    /// "--settings" opens the settings window; without it, missing input access opens it on the
    /// permissions tab.
    static LaunchWindow launchWindow(const QStringList& arguments, bool accessibilityGranted);

    /// What the last launch decided to open.
    LaunchWindow launchWindowChoice() const { return launchWindowChoice_; }
    /// Whether the launch sequence ran (it does not under a test runner).
    bool launched() const { return launched_; }

    /// The clipboard history: the last ten texts.
    static constexpr int historyLimit = 10;
    /// Seconds between two looks at the clipboard.
    static constexpr double historyPollInterval = 0.5;

    ClipboardHistory& history() { return *history_; }
    HotkeyManager& hotkeys() { return *hotkeys_; }
    /// The commands; none until launching has finished.
    MenuBarController* menuBar() { return menuBar_.get(); }
    /// The coexistence guard; none until launching has finished.
    Coexistence* coexistence() { return coexistence_.get(); }

private:
    Settings& settings_;
    Services services_;
    QStringList arguments_;
    std::unique_ptr<ClipboardHistory> history_;
    std::unique_ptr<HotkeyManager> hotkeys_;
    std::unique_ptr<KeycodeMapper> mapper_;
    std::unique_ptr<KeyboardTyper> typer_;
    std::unique_ptr<TextCapturer> capturer_;
    std::unique_ptr<MenuBarController> menuBar_;
    std::unique_ptr<Coexistence> coexistence_;
    bool launched_ = false;
    LaunchWindow launchWindowChoice_ = LaunchWindow::none;
};

} // namespace velquin
