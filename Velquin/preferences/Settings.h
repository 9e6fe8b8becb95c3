#pragma once

#include "capture/OCROptions.h"
#include "platform/Autostart.h"
#include "preferences/AppLanguage.h"
#include "preferences/SettingsFile.h"
#include "typing/LayoutRules.h"
#include "typing/TypingDelay.h"
#include "typing/TypingSpeed.h"
#include "xkb/XkbLayoutName.h"

#include <QLocale>
#include <QObject>
#include <QSettings>
#include <memory>

namespace velquin {

class TaskbarPresence;

/// The user's choices. Nothing is kept in memory: every read goes to the store and every write
/// reaches the file at once, so what one view writes every other reader sees next.
class Settings : public QObject {
    Q_OBJECT
public:
    /// Keys of the store.
    struct Keys {
        static constexpr const char* typingSpeed = "typingSpeed";
        static constexpr const char* typingDelay = "typingDelay";
        /// The layout of the receiving window ("fr", "de(nodeadkeys)"); absent: this computer's.
        static constexpr const char* typingLayout = "typingLayout";
        /// The windows with a layout of their own: an array of windowClass and layout.
        static constexpr const char* typingLayoutRules = "typingLayoutRules";
        static constexpr const char* ocrLanguages = "ocrLanguages";
        static constexpr const char* ocrLanguageCorrection = "ocrLanguageCorrection";
        static constexpr const char* showInTaskbar = "showInTaskbar";
        static constexpr const char* appLanguage = "appLanguage";
        /// The language forced for the next launch, read by Velquin itself when it starts.
        static constexpr const char* interfaceLanguages = "interfaceLanguages";
        /// Not in the store (the desktop's autostart keeps it); named in `changed`.
        static constexpr const char* launchAtLogin = "launchAtLogin";
    };

    /// The most rules and languages read from the file, which may claim any number: what a
    /// person keeps, with room to spare.
    static constexpr int maximumLayoutRules = 200;
    static constexpr int maximumLanguages = 50;

    Settings(std::unique_ptr<QSettings> store, Autostart& autostart, TaskbarPresence& presence,
             QObject* parent = nullptr);

    /// The user's file: $XDG_CONFIG_HOME/velquin/velquin.conf.
    static std::unique_ptr<QSettings> openStandardStore();

    TypingSpeed typingSpeed() const;
    void setTypingSpeed(TypingSpeed speed);
    TypingDelay typingDelay() const;
    void setTypingDelay(TypingDelay delay);
    /// The layout windows read the typed keys with, unless a rule names another; none for this
    /// computer's (also when the stored value is not a layout name).
    std::optional<XkbLayoutName> typingLayout() const;
    void setTypingLayout(const std::optional<XkbLayoutName>& layout);
    /// The windows that read keys with a layout of their own, in the stored order; an entry
    /// without a class or a layout name, and a class named twice after its first, are left out.
    QList<LayoutRule> typingLayoutRules() const;
    void setTypingLayoutRules(const QList<LayoutRule>& rules);
    QStringList ocrLanguages() const;
    void setOcrLanguages(const QStringList& languages);
    bool ocrLanguageCorrection() const;
    void setOcrLanguageCorrection(bool enabled);
    /// Whether Velquin's windows show in the task bar.
    bool showInTaskbar() const;
    void setShowInTaskbar(bool shown);
    AppLanguage appLanguage() const;
    void setAppLanguage(AppLanguage language);
    bool launchAtLogin() const;
    /// Returns the failure, with the reason in the user's words; nothing is stored or retried.
    std::optional<AutostartError> setLaunchAtLogin(bool enabled);

    /// Shows Velquin's windows in the task bar (`shown`) or keeps it to the tray icon.
    void applyTaskbarPresence(bool shown);
    /// The locale of the interface language of this run.
    static QLocale interfaceLocale();

    /// The language list the store forces for the next launch (empty when none is forced).
    static QStringList forcedLanguages(const QSettings& store);

    QSettings& store() { return *store_; }
    /// Why the last change did not reach the file; none when it did.
    std::optional<settingsFile::SaveFailure> saveFailure() const { return saveFailure_; }

signals:
    /// After every write, with the key written; views re-read on it.
    void changed(const QString& key);
    /// A change did not reach the file (it lasts until Velquin quits).
    void saveFailed(const velquin::settingsFile::SaveFailure& failure);
    /// Saving started or stopped failing.
    void saveStateChanged();

private:
    void write(const char* key, const QVariant& value);
    /// Writes the store to its file and follows whether it got there.
    void save();

    std::unique_ptr<QSettings> store_;
    Autostart& autostart_;
    TaskbarPresence& presence_;
    std::optional<settingsFile::SaveFailure> saveFailure_;
};

} // namespace velquin
