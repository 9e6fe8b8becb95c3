#pragma once

#include "capture/TextCapturer.h"
#include "typing/KeyboardTyper.h"
#include "typing/TypingDelay.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace velquin {

class ClipboardHistory;
class HotkeyManager;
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
    };

    MenuBarController(Settings& settings, KeyboardTyper& typer, HotkeyManager* hotkeys,
                      Services services, QObject* parent = nullptr);

    ~MenuBarController() override;

    /// The wait before the first character: 0.3 s from the shortcut, else the chosen delay.
    static double typingWait(bool fromHotkey, TypingDelay delay);

    /// Which tab the settings window shows; it outlives the window.
    SettingsWindowState& settingsState() { return *settingsState_; }
    /// The settings window while it is open.
    SettingsWindow* settingsWindow() const;

signals:
    /// Ctrl+Q in one of Velquin's windows.
    void quitRequested();

public slots:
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
    static void deliverCaptureResult(const Services& services, const TextCapturer::Result& result);

    Settings& settings_;
    KeyboardTyper& typer_;
    Services services_;
    SettingsWindowState* settingsState_;
    QPointer<SettingsWindow> settingsWindow_;
};

} // namespace velquin
