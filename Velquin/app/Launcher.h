#pragma once

#include "about/AboutWindow.h"
#include "app/Desktop.h"
#include "capture/TextCapturer.h"
#include "coexistence/Coexistence.h"
#include "commands/CaptureCommand.h"
#include "commands/Shortcuts.h"
#include "commands/TypingCommand.h"
#include "history/ClipboardHistory.h"
#include "notifications/Notifier.h"
#include "permissions/Permissions.h"
#include "settings/SettingsWindow.h"
#include "tray/MenuCommands.h"
#include "tray/Readiness.h"
#include "tray/StatusMenu.h"
#include "tray/TrayIcon.h"
#include "typing/KeyboardTyper.h"
#include "typing/KeycodeMapper.h"
#include "typing/ReceivingLayout.h"
#include "updates/UpdateChecker.h"
#include "updates/Updates.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace velquin {

class Settings;

/// Velquin's long-lived objects over a desktop, and the order in which they start. Building them
/// starts nothing; `launch` does, once.
class Launcher : public QObject {
    Q_OBJECT
public:
    /// What the launch is given besides the desktop.
    struct Options {
        /// The command line, the program's name first.
        QStringList arguments;
        /// The help pages the permission prompts open.
        QUrl typingHelp;
        QUrl screenHelp;
        /// The release feed; empty: Velquin never checks for updates.
        QUrl updateFeed;
        QString version;
    };

    /// Which window a launch opens.
    enum class LaunchWindow {
        none,
        settings,            ///< the settings window on the tab it holds
        settingsPermissions, ///< the settings window on its permissions tab
    };

    /// The clipboard history keeps the last ten texts.
    static constexpr int historyLimit = 10;
    /// A storm of clipboard changes is read at most ten times a second.
    static constexpr std::chrono::milliseconds historyReadInterval{100};

    Launcher(Settings& settings, Desktop desktop, Options options, QObject* parent = nullptr);
    ~Launcher() override;

    /// The start-up sequence, in order: the shortcuts are taken, then notifications are asked
    /// for (once that is done, whoever waits for Velquin can use its shortcuts), the task-bar
    /// choice applied, the clipboard followed, updates and the sibling guard started, the tray
    /// icon shown, and the window the launch asks for opened.
    void launch();
    /// Velquin was opened again while it runs: the settings window opens when no window is
    /// visible.
    void reopen(bool hasVisibleWindows);

    /// "--settings" opens the settings window; without it, missing input access opens it on the
    /// permissions tab.
    static LaunchWindow launchWindow(const QStringList& arguments, bool typingAccessGranted);
    /// What the launch decided to open.
    LaunchWindow launchWindowChoice() const { return launchWindowChoice_; }
    bool launched() const { return launched_; }

    Notifier& notifier() { return notifier_; }
    ClipboardHistory& history() { return history_; }
    Shortcuts& shortcuts() { return shortcuts_; }
    TypingCommand& typing() { return typing_; }
    CaptureCommand& capture() { return capture_; }
    StatusMenu& statusMenu() { return statusMenu_; }
    TrayIcon& trayIcon() { return trayIcon_; }
    Readiness& readiness() { return readiness_; }
    SettingsWindow& settingsWindows() { return settingsWindows_; }
    AboutWindow& about() { return about_; }
    Updates& updates() { return updates_; }
    Coexistence& coexistence() { return coexistence_; }

signals:
    /// Quit was chosen (a menu, Ctrl+Q in a window, a relaunch under way).
    void quitRequested();

private:
    Settings& settings_;
    Desktop desktop_;
    Options options_;
    Permissions permissions_;
    Notifier notifier_;
    UpdateChecker updateChecker_;
    Updates updates_;
    AboutWindow about_;
    ClipboardHistory history_;
    Shortcuts shortcuts_;
    KeycodeMapper mapper_;
    // Before the typer: a run that ends as Velquin goes still asks it for the layout.
    ReceivingLayout receivingLayout_;
    KeyboardTyper typer_;
    TextCapturer capturer_;
    TypingCommand typing_;
    CaptureCommand capture_;
    Readiness readiness_;
    MenuCommands menuCommands_;
    StatusMenu statusMenu_;
    TrayIcon trayIcon_;
    SettingsWindow settingsWindows_;
    Coexistence coexistence_;
    bool toldSaveFailure_ = false;
    bool launched_ = false;
    LaunchWindow launchWindowChoice_ = LaunchWindow::none;
};

} // namespace velquin
