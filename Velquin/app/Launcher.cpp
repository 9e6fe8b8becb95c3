#include "app/Launcher.h"

#include "app/Relaunch.h"
#include "i18n/Localization.h"
#include "platform/Clipboard.h"
#include "platform/KeyboardLayout.h"
#include "platform/NotificationCenter.h"
#include "preferences/Settings.h"
#include "tray/MainMenu.h"
#include "xkb/XkbTargetKeys.h"

#include <QCoreApplication>
#include <utility>

namespace velquin {

Launcher::Launcher(Settings& settings, Desktop desktop, Options options, QObject* parent)
    : QObject(parent), settings_(settings), desktop_(std::move(desktop)),
      options_(std::move(options)),
      permissions_(desktop_.session, desktop_.opener, options_.typingHelp, options_.screenHelp),
      notifier_(desktop_.notifications),
      updateChecker_(options_.updateFeed, options_.version, settings.store()),
      updates_(updateChecker_, notifier_, desktop_.opener), about_(desktop_.opener),
      history_(desktop_.clipboard, historyLimit), shortcuts_(desktop_.hotkeys, notifier_),
      mapper_(desktop_.keyboardLayout),
      receivingLayout_(desktop_.focusedWindow,
                       [](const XkbLayoutName& layout) {
                           return XkbTargetKeys::compile(layout.layout, layout.variant);
                       }),
      typer_(mapper_, desktop_.keyInjector, desktop_.escapeMonitor, desktop_.clock),
      // The languages and the correction flag are read from the settings at each capture; the
      // picker shows no hint.
      capturer_(
          [&settings] {
              return OCROptions(settings.ocrLanguages(), settings.ocrLanguageCorrection());
          },
          [] { return std::optional<QString>(); }, desktop_.selectedText,
          TextCapturer::Ports{permissions_, desktop_.picker, desktop_.screen, desktop_.recognizer}),
      typing_(settings, typer_, receivingLayout_, desktop_.clipboard, permissions_, notifier_),
      capture_(capturer_, desktop_.clipboard, history_, permissions_, notifier_),
      readiness_(permissions_),
      menuCommands_(
          updates_, [this] { about_.show(); }, [this] { settingsWindows_.show(); }),
      statusMenu_(menuCommands_, history_, readiness_, shortcuts_, typing_, capture_),
      trayIcon_(*statusMenu_.menu(), readiness_, notifier_),
      settingsWindows_(
          SettingsView::Services{settings, updates_, permissions_, notifier_, desktop_.opener,
                                 shortcuts_, desktop_.focusedWindow,
                                 [recognizer = desktop_.recognizer] {
                                     return TextCapturer::supportedLanguages(*recognizer);
                                 },
                                 [] { return relaunch(QCoreApplication::applicationFilePath()); }},
          [this](QWidget* window) { installMainMenu(window, menuCommands_); }),
      coexistence_(desktop_.applications, notifier_) {
    connect(&menuCommands_, &MenuCommands::quitRequested, this, &Launcher::quitRequested);
    connect(&settingsWindows_, &SettingsWindow::quitRequested, this, &Launcher::quitRequested);
    connect(&about_, &AboutWindow::quitRequested, this, &Launcher::quitRequested);
    // Said once by notification; the settings window says it for as long as it lasts.
    connect(&settings, &Settings::saveFailed, this,
            [this](const settingsFile::SaveFailure& failure) {
                if (std::exchange(toldSaveFailure_, true))
                    return;
                notifier_.post(text("settings.notSaved.title"), settingsFile::describe(failure));
            });
}

Launcher::~Launcher() = default;

Launcher::LaunchWindow Launcher::launchWindow(const QStringList& arguments,
                                              bool typingAccessGranted) {
    if (arguments.contains(QStringLiteral("--settings")))
        return LaunchWindow::settings;
    if (!typingAccessGranted)
        return LaunchWindow::settingsPermissions;
    return LaunchWindow::none;
}

void Launcher::launch() {
    if (launched_)
        return;
    launched_ = true;

    // The shortcuts first: once notifications are asked for, they work.
    shortcuts_.take(Shortcuts::Command::typeClipboard, [this] { typing_.typeClipboard(true); });
    shortcuts_.take(Shortcuts::Command::captureText, [this] { capture_.captureText(); });
    // A shortcut another program held is asked for again once the sibling Velquin offered to
    // quit has quit, and on a new keyboard layout (the status menu asks again as it opens).
    connect(&coexistence_, &Coexistence::verified, &shortcuts_, [this](bool stillRunning) {
        if (!stillRunning)
            shortcuts_.retry();
    });
    connect(&desktop_.keyboardLayout, &KeyboardLayout::changed, &shortcuts_, &Shortcuts::retry);

    desktop_.notifications.requestAuthorization();

    // Task bar presence as stored.
    settings_.applyTaskbarPresence(settings_.showInTaskbar());

    // The clipboard history follows the clipboard from now on.
    history_.start(historyReadInterval);

    updates_.start();
    // Brindle, if it runs now or starts later.
    coexistence_.start();

    readiness_.refresh();
    trayIcon_.show();

    // The window the launch opens.
    launchWindowChoice_ = launchWindow(options_.arguments, permissions_.typingAccessGranted());
    if (launchWindowChoice_ == LaunchWindow::settingsPermissions)
        settingsWindows_.state().setTab(SettingsTab::permissions);
    if (launchWindowChoice_ != LaunchWindow::none)
        settingsWindows_.show();
}

void Launcher::reopen(bool hasVisibleWindows) {
    if (!hasVisibleWindows)
        settingsWindows_.show();
}

} // namespace velquin
