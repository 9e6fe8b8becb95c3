#include "preferences/Settings.h"

#include "AppInfo.h"
#include "i18n/Localization.h"
#include "platform/TaskbarPresence.h"
#include "preferences/StoredValue.h"

#include <QCoreApplication>
#include <algorithm>

namespace velquin {

namespace {

/// Only the first and the last of three stored values stand for themselves; every other value,
/// including none, reads as the middle case, never as an extreme.
template <typename Enum>
Enum readThreeCaseEnum(const QString& stored, const EnumTable<Enum, 3>& table) {
    const std::array<Enum, 3> cases = table.all();
    const std::optional<Enum> read = table.fromKey(stored);
    return read == cases[0] || read == cases[2] ? *read : cases[1];
}

} // namespace

Settings::Settings(std::unique_ptr<QSettings> store, Autostart& autostart,
                   TaskbarPresence& presence, QObject* parent)
    : QObject(parent), store_(std::move(store)), autostart_(autostart), presence_(presence) {
    // Earlier versions kept two values under another platform's names: each is moved once to
    // its own key (a value already under the new name stays).
    static const std::pair<const char*, const char*> renamed[] = {
        {"AppleLanguages", Keys::interfaceLanguages},
        {"showInDock", Keys::showInTaskbar},
    };
    bool moved = false;
    for (const auto& [oldName, newName] : renamed) {
        const QString oldKey = QLatin1String(oldName);
        if (!store_->contains(oldKey))
            continue;
        if (!store_->contains(QLatin1String(newName)))
            store_->setValue(QLatin1String(newName), store_->value(oldKey));
        store_->remove(oldKey);
        moved = true;
    }
    if (moved)
        save();
}

std::unique_ptr<QSettings> Settings::openStandardStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("velquin"), QStringLiteral("velquin"));
}

void Settings::write(const char* key, const QVariant& value) {
    store_->setValue(QLatin1String(key), value);
    save();
    emit changed(QLatin1String(key));
}

void Settings::save() {
    const std::optional<settingsFile::SaveFailure> failure = settingsFile::save(*store_);
    const bool stateChanged = failure != saveFailure_;
    saveFailure_ = failure;
    if (failure)
        emit saveFailed(*failure);
    if (stateChanged)
        emit saveStateChanged();
}

TypingSpeed Settings::typingSpeed() const {
    return readThreeCaseEnum(storedValue::text(*store_, QLatin1String(Keys::typingSpeed)),
                             typingSpeed::table);
}

void Settings::setTypingSpeed(TypingSpeed speed) {
    write(Keys::typingSpeed, typingSpeed::key(speed));
}

TypingDelay Settings::typingDelay() const {
    return readThreeCaseEnum(storedValue::text(*store_, QLatin1String(Keys::typingDelay)),
                             typingDelay::table);
}

void Settings::setTypingDelay(TypingDelay delay) {
    write(Keys::typingDelay, typingDelay::key(delay));
}

std::optional<XkbLayoutName> Settings::typingLayout() const {
    return XkbLayoutName::parse(storedValue::text(*store_, QLatin1String(Keys::typingLayout)));
}

void Settings::setTypingLayout(const std::optional<XkbLayoutName>& layout) {
    if (layout) {
        write(Keys::typingLayout, layout->toString());
        return;
    }
    store_->remove(QLatin1String(Keys::typingLayout));
    save();
    emit changed(QLatin1String(Keys::typingLayout));
}

QList<LayoutRule> Settings::typingLayoutRules() const {
    QList<LayoutRule> rules;
    // However many the file claims, no more than a person keeps: the rest is ignored.
    const int count = std::min(store_->beginReadArray(QLatin1String(Keys::typingLayoutRules)),
                               maximumLayoutRules);
    for (int i = 0; i < count; ++i) {
        store_->setArrayIndex(i);
        const QString windowClass =
            storedValue::text(*store_, QStringLiteral("windowClass")).trimmed();
        const auto layout =
            XkbLayoutName::parse(storedValue::text(*store_, QStringLiteral("layout")));
        const bool known = std::any_of(rules.cbegin(), rules.cend(), [&](const LayoutRule& rule) {
            return rule.windowClass.compare(windowClass, Qt::CaseInsensitive) == 0;
        });
        if (!windowClass.isEmpty() && layout && !known)
            rules << LayoutRule{windowClass, *layout};
    }
    store_->endArray();
    return rules;
}

void Settings::setTypingLayoutRules(const QList<LayoutRule>& rules) {
    store_->remove(QLatin1String(Keys::typingLayoutRules));
    store_->beginWriteArray(QLatin1String(Keys::typingLayoutRules), int(rules.size()));
    for (int i = 0; i < rules.size(); ++i) {
        store_->setArrayIndex(i);
        store_->setValue(QStringLiteral("windowClass"), rules[i].windowClass);
        store_->setValue(QStringLiteral("layout"), rules[i].layout.toString());
    }
    store_->endArray();
    save();
    emit changed(QLatin1String(Keys::typingLayoutRules));
}

QStringList Settings::ocrLanguages() const {
    const std::optional<QStringList> stored =
        storedValue::textList(*store_, QLatin1String(Keys::ocrLanguages));
    if (!stored || stored->isEmpty())
        return OCROptions::defaultLanguages;
    return stored->mid(0, maximumLanguages);
}

void Settings::setOcrLanguages(const QStringList& languages) {
    write(Keys::ocrLanguages, languages);
}

bool Settings::ocrLanguageCorrection() const {
    return storedValue::flag(*store_, QLatin1String(Keys::ocrLanguageCorrection), true);
}

void Settings::setOcrLanguageCorrection(bool enabled) {
    write(Keys::ocrLanguageCorrection, enabled);
}

bool Settings::showInTaskbar() const {
    return storedValue::flag(*store_, QLatin1String(Keys::showInTaskbar), false);
}

void Settings::setShowInTaskbar(bool shown) {
    write(Keys::showInTaskbar, shown);
    applyTaskbarPresence(shown);
}

AppLanguage Settings::appLanguage() const {
    return appLanguage::fromKey(storedValue::text(*store_, QLatin1String(Keys::appLanguage)))
        .value_or(AppLanguage::system);
}

void Settings::setAppLanguage(AppLanguage language) {
    store_->setValue(QLatin1String(Keys::appLanguage), appLanguage::key(language));
    if (const std::optional<QString> code = appLanguage::code(language))
        store_->setValue(QLatin1String(Keys::interfaceLanguages), QStringList{*code});
    else
        store_->remove(QLatin1String(Keys::interfaceLanguages));
    save();
    emit changed(QLatin1String(Keys::appLanguage));
}

QStringList Settings::forcedLanguages(const QSettings& store) {
    return storedValue::textList(store, QLatin1String(Keys::interfaceLanguages))
        .value_or(QStringList())
        .mid(0, maximumLanguages);
}

bool Settings::launchAtLogin() const {
    return autostart_.state() == Autostart::State::on;
}

std::optional<AutostartError> Settings::setLaunchAtLogin(bool enabled) {
    std::optional<AutostartError> error = enabled ? autostart_.enable() : autostart_.disable();
    emit changed(QLatin1String(Keys::launchAtLogin));
    return error;
}

void Settings::applyTaskbarPresence(bool shown) {
    const auto wanted =
        shown ? TaskbarPresence::Presence::shown : TaskbarPresence::Presence::hidden;
    if (presence_.presence() == wanted)
        return;
    presence_.setPresence(wanted);
    if (wanted == TaskbarPresence::Presence::shown)
        presence_.activate();
}

QLocale Settings::interfaceLocale() {
    return QLocale(interfaceLanguage());
}

} // namespace velquin
