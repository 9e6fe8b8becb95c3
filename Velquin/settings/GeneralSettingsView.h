#pragma once

#include "preferences/AppLanguage.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace velquin {

class ChoiceBox;
class GlossyButton;
class HintText;
class Notifier;
class PreferenceToggle;
class Settings;
class Shortcuts;
class ShortcutRow;

/// The general tab: the interface language (with an offer to relaunch once it differs from the
/// one in use), start at login, the task-bar presence, and the two shortcuts.
class GeneralSettingsView : public QWidget {
    Q_OBJECT
public:
    /// `relaunch` starts a new Velquin, and says whether it did.
    GeneralSettingsView(Settings& settings, Shortcuts& shortcuts, Notifier& notifier,
                        std::function<bool()> relaunch, QWidget* parent = nullptr);

    /// A language's label: its flag, two spaces, its name.
    static QString label(AppLanguage language);
    bool needsRelaunch() const;

    ChoiceBox* languageBox() const { return languageBox_; }
    PreferenceToggle* launchAtLogin() const { return launchAtLogin_; }
    PreferenceToggle* taskbar() const { return taskbar_; }
    GlossyButton* relaunchButton() const { return relaunchButton_; }
    ShortcutRow* typeShortcut() const { return typeShortcut_; }
    ShortcutRow* captureShortcut() const { return captureShortcut_; }
    /// Where Velquin can write the user's shortcut bindings into the desktop's settings.
    GlossyButton* writeBindingsButton() const { return writeBindingsButton_; }

signals:
    /// The new Velquin started: this one is to quit.
    void quitRequested();

private:
    void reload();
    void setLaunchAtLogin(bool enabled);
    void showShortcuts();

    Settings& settings_;
    Shortcuts& shortcuts_;
    Notifier& notifier_;
    std::function<bool()> relaunch_;
    AppLanguage initialLanguage_;
    ChoiceBox* languageBox_;
    HintText* languageHint_;
    QWidget* relaunchRow_;
    GlossyButton* relaunchButton_;
    ShortcutRow* typeShortcut_;
    ShortcutRow* captureShortcut_;
    QWidget* writeBindingsRow_ = nullptr;
    GlossyButton* writeBindingsButton_ = nullptr;
    PreferenceToggle* launchAtLogin_;
    PreferenceToggle* taskbar_;
};

} // namespace velquin
