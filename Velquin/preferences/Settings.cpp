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
template <typename Enum, std::size_t N>
Enum readThreeCaseEnum(const QString& raw, const std::array<Enum, N>& cases,
                       QString (*rawValue)(Enum)) {
    static_assert(N == 3);
    if (raw == rawValue(cases[0]))
        return cases[0];
    if (raw == rawValue(cases[2]))
        return cases[2];
    return cases[1];
}

} // namespace

Settings::Settings(std::unique_ptr<QSettings> store, LoginItems& loginItems,
                   TaskbarPresence& presence, QObject* parent)
    : QObject(parent), store_(std::move(store)), loginItems_(loginItems), presence_(presence) {
    // Earlier versions kept the forced interface language under another platform's name: it is
    // moved once to its own key.
    const QString oldKey = QStringLiteral("AppleLanguages");
    if (store_->contains(oldKey)) {
        if (!store_->contains(QLatin1String(Keys::interfaceLanguages)))
            store_->setValue(QLatin1String(Keys::interfaceLanguages), store_->value(oldKey));
        store_->remove(oldKey);
        store_->sync();
    }
}

std::unique_ptr<QSettings> Settings::openStandardStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("velquin"), QStringLiteral("velquin"));
}

void Settings::write(const char* key, const QVariant& value) {
    store_->setValue(QLatin1String(key), value);
    store_->sync();
    emit changed(QLatin1String(key));
}

TypingSpeed Settings::typingSpeed() const {
    return readThreeCaseEnum(storedValue::text(*store_, QLatin1String(Keys::typingSpeed)),
                             typingSpeed::allCases, &typingSpeed::rawValue);
}

void Settings::setTypingSpeed(TypingSpeed speed) {
    write(Keys::typingSpeed, typingSpeed::rawValue(speed));
}

TypingDelay Settings::typingDelay() const {
    return readThreeCaseEnum(storedValue::text(*store_, QLatin1String(Keys::typingDelay)),
                             typingDelay::allCases, &typingDelay::rawValue);
}

void Settings::setTypingDelay(TypingDelay delay) {
    write(Keys::typingDelay, typingDelay::rawValue(delay));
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
    store_->sync();
    emit changed(QLatin1String(Keys::typingLayout));
}

QList<LayoutRule> Settings::typingLayoutRules() const {
    QList<LayoutRule> rules;
    const int count = store_->beginReadArray(QLatin1String(Keys::typingLayoutRules));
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
    store_->sync();
    emit changed(QLatin1String(Keys::typingLayoutRules));
}

QStringList Settings::ocrLanguages() const {
    const std::optional<QStringList> stored =
        storedValue::textList(*store_, QLatin1String(Keys::ocrLanguages));
    if (!stored || stored->isEmpty())
        return OCROptions::defaultLanguages;
    return *stored;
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
    return storedValue::flag(*store_, QLatin1String(Keys::showInDock), false);
}

void Settings::setShowInTaskbar(bool shown) {
    write(Keys::showInDock, shown);
    applyTaskbarPresence(shown);
}

AppLanguage Settings::appLanguage() const {
    return appLanguage::fromRawValue(storedValue::text(*store_, QLatin1String(Keys::appLanguage)))
        .value_or(AppLanguage::system);
}

void Settings::setAppLanguage(AppLanguage language) {
    store_->setValue(QLatin1String(Keys::appLanguage), appLanguage::rawValue(language));
    if (const std::optional<QString> code = appLanguage::code(language))
        store_->setValue(QLatin1String(Keys::interfaceLanguages), QStringList{*code});
    else
        store_->remove(QLatin1String(Keys::interfaceLanguages));
    store_->sync();
    emit changed(QLatin1String(Keys::appLanguage));
}

QStringList Settings::forcedLanguages(const QSettings& store) {
    return storedValue::textList(store, QLatin1String(Keys::interfaceLanguages))
        .value_or(QStringList());
}

bool Settings::launchAtLogin() const {
    return loginItems_.status() == LoginItems::Status::enabled;
}

std::optional<LoginItemError> Settings::setLaunchAtLogin(bool enabled) {
    std::optional<LoginItemError> error =
        enabled ? loginItems_.registerApp() : loginItems_.unregisterApp();
    emit changed(QLatin1String(Keys::launchAtLogin));
    return error;
}

void Settings::applyTaskbarPresence(bool shown) {
    const auto wanted =
        shown ? TaskbarPresence::Policy::regular : TaskbarPresence::Policy::accessory;
    if (presence_.policy() == wanted)
        return;
    presence_.setPolicy(wanted);
    if (wanted == TaskbarPresence::Policy::regular)
        presence_.activate();
}

QLocale Settings::interfaceLocale() {
    return QLocale(interfaceLanguage());
}

} // namespace velquin
