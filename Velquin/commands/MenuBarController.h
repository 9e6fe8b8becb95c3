#pragma once

#include "capture/TextCapturer.h"
#include "typing/KeyboardTyper.h"
#include "typing/TypingDelay.h"

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QSystemTrayIcon;

namespace velquin {

class ClipboardHistory;
class HotkeyManager;
class MenuHeaderView;
class Notifier;
class Pasteboard;
class Permissions;
class Settings;
class SettingsWindow;
class SettingsWindowState;
class Updates;
class UrlOpener;

/// Velquin's commands and what the user is told of their outcome.
class MenuBarController : public QObject {
    Q_OBJECT
public:
    /// Hot-key ids.
    static constexpr std::uint32_t typeHotkeyId = 1;
    static constexpr std::uint32_t captureHotkeyId = 2;
    /// User-perceived characters of a captured text shown in its notification.
    static constexpr int copiedPreviewLength = 60;

    /// What the commands use besides the objects they drive.
    struct Services {
        Permissions& permissions;
        Notifier& notifier;
        Pasteboard& pasteboard;
        /// Captures text from the screen; without it there is no capture command.
        TextCapturer* capturer = nullptr;
        ClipboardHistory* history = nullptr;
        /// What the settings window needs besides; without them it cannot open.
        Updates* updates = nullptr;
        UrlOpener* opener = nullptr;
        std::function<QStringList()> supportedLanguages = {};
        /// Shows the About window; without it the menu has no About item action.
        std::function<void()> showAbout = {};
        /// Puts the status item in the desktop's tray (left out where only the menus matter).
        bool statusItem = false;
    };

    /// User-perceived characters of a history entry shown in its menu title.
    static constexpr int historyTitleLength = 40;
    /// Characters of a history entry carried by its tool tip: the panel asks for the whole menu
    /// over the session bus, so a large entry must not travel with it.
    static constexpr int historyToolTipLength = 1000;
    /// How often readiness is looked at while Velquin is not ready.
    static constexpr int statusInterval = 5000;
    /// How long after start a tray may still appear before Velquin says there is none.
    static constexpr int trayGrace = 5000;

    MenuBarController(Settings& settings, KeyboardTyper& typer, HotkeyManager* hotkeys,
                      Services services, QObject* parent = nullptr);

    ~MenuBarController() override;

    /// The wait before the first character: 0.3 s from the shortcut, else the chosen delay.
    static double typingWait(bool fromHotkey, TypingDelay delay);

    /// Which tab the settings window shows; it outlives the window.
    SettingsWindowState& settingsState() { return *settingsState_; }
    /// The settings window while it is open.
    SettingsWindow* settingsWindow() const;

    /// The status menu: one menu all along (the one a panel reads), its items new after each
    /// `buildMenu`, its history submenu new after each change of the history.
    QMenu* statusMenu() const { return statusMenu_.get(); }
    /// The tray icon, while there is one.
    QSystemTrayIcon* statusItem() const { return statusItem_.get(); }
    /// The readiness shown now; none before the first refresh.
    std::optional<bool> lastReady() const { return lastReady_; }
    /// Whether readiness is being looked at every `statusInterval`.
    bool isWatchingReadiness() const { return statusTimer_.isActive(); }

    /// A history entry as its menu title: one line, line breaks shown as ⏎, at most
    /// `historyTitleLength` user-perceived characters then "…".
    static QString historyTitle(const QString& entry);

signals:
    /// Ctrl+Q in one of Velquin's windows, or Quit in the menu.
    void quitRequested();

public slots:
    /// Fills the status menu with new items made from the history and readiness of now.
    void buildMenu();
    /// Puts a new history submenu in place of the current one.
    void rebuildHistoryMenu();
    /// The application's main menu (Velquin: About, Settings, Updates, Quit; Edit: cut, copy,
    /// paste, select all) on `window`: exported to the desktop's global menu where there is one,
    /// never drawn in the window.
    QMenuBar* buildMainMenu(QWidget* window);
    /// Shows the readiness of now on the icon and the menu's header, if it changed.
    void refreshStatus();
    void clearHistory();
    void showAboutWindow();
    /// Opens the settings window (made anew after it was closed) and brings it forward.
    void showSettingsWindow();
    void typeClipboardFromMenu();
    /// Types the plain text of the clipboard.
    void typeClipboard(bool fromHotkey);
    /// Types a history entry; anything but a text is ignored.
    void typeHistoryItem(const QVariant& representedObject);
    void startTyping(const QString& text, bool fromHotkey);

    void captureTextFromMenu();
    /// Starts a capture; its result comes back to `handleCaptureResult`.
    void captureText();
    /// Puts a captured text on the clipboard and in the history and says so, or tells why there
    /// is none.
    void handleCaptureResult(const TextCapturer::Result& result);

public:
    /// The first `length` user-perceived characters of a text.
    static QString leadingCharacters(const QString& text, int length);

private:
    void makeStatusItem();
    /// A new history submenu, newest entry first, owned by `parent`.
    QMenu* newHistoryMenu(QMenu* parent);
    QIcon menuTile(const QString& symbol, const QColor& accent);
    /// The commands both the status menu and the main menu hold.
    enum class AppCommand { about, settings, updates, quit };
    QAction* addAppCommand(QMenu* menu, AppCommand command);
    QAction* addCommand(QMenu* menu, const char* titleKey, const QString& symbol,
                        const QColor& accent, const QKeySequence& keys = {});
    static void deliverCaptureResult(const Services& services, const TextCapturer::Result& result);

    Settings& settings_;
    KeyboardTyper& typer_;
    Services services_;
    SettingsWindowState* settingsState_;
    QPointer<SettingsWindow> settingsWindow_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    std::unique_ptr<QMenu> statusMenu_;
    QPointer<QAction> historyAction_;
    QPointer<MenuHeaderView> headerView_;
    QTimer statusTimer_;
    std::optional<bool> lastReady_;
    QHash<QString, QIcon> menuTiles_;
    QIcon appIcon_;
};

} // namespace velquin
