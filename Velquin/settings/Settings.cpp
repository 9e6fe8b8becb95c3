#include "settings/Settings.h"

#include "AppInfo.h"
#include "app/SingleInstance.h"
#include "i18n/Localization.h"
#include "platform/TaskbarPresence.h"

#include <QCoreApplication>
#include <QProcess>

namespace velquin {

namespace {

/// The stored text of a key, or empty when it holds anything but a text.
QString storedString(const QSettings& store, const char* key) {
    const QVariant value = store.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

/// Only the first and the last of three stored values stand for themselves; every other value,
/// including none, reads as the middle case, never as an extreme.
template <typename Enum, std::size_t N>
Enum readThreeCaseEnum(const QString& raw, const std::array<Enum, N>& cases,
                       QString (*rawValue)(Enum)) {
    // The code below uses the indexes 0, 1 and 2 outright, so an enum that gains or loses a case
    // must fail to compile here.
    static_assert(N == 3);
    if (raw == rawValue(cases[0]))
        return cases[0];
    if (raw == rawValue(cases[2]))
        return cases[2];
    // The middle case's own stored value is never compared; it ends up here like an unknown one.
    return cases[1];
}

/// A list of strings as the store gives it back; a one-element list comes back as a plain text.
std::optional<QStringList> storedStringList(const QSettings& store, const char* key) {
    const QVariant value = store.value(QLatin1String(key));
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.isEmpty() ? QStringList() : QStringList{text};
    }
    return std::nullopt;
}

/// The store's reading of a stored Boolean: "true" and "yes" in any case, or a non-zero number;
/// any other stored value reads as false.
bool storedBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0;
}

} // namespace

Settings::Settings(std::unique_ptr<QSettings> store, LoginItems& loginItems,
                   TaskbarPresence& presence, QObject* parent)
    : QObject(parent), store_(std::move(store)), loginItems_(loginItems), presence_(presence) {}

std::unique_ptr<QSettings> Settings::openStandardStore() {
    // The first name becomes the folder and the second the file.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("velquin"), QStringLiteral("velquin"));
}

void Settings::write(const char* key, const QVariant& value) {
    emit aboutToChange();
    store_->setValue(QLatin1String(key), value);
    store_->sync();
}

TypingSpeed Settings::typingSpeed() const {
    return readThreeCaseEnum(storedString(*store_, Keys::typingSpeed), typingSpeed::allCases,
                             &typingSpeed::rawValue);
}

void Settings::setTypingSpeed(TypingSpeed speed) {
    write(Keys::typingSpeed, typingSpeed::rawValue(speed));
}

TypingDelay Settings::typingDelay() const {
    return readThreeCaseEnum(storedString(*store_, Keys::typingDelay), typingDelay::allCases,
                             &typingDelay::rawValue);
}

void Settings::setTypingDelay(TypingDelay delay) {
    write(Keys::typingDelay, typingDelay::rawValue(delay));
}

QStringList Settings::ocrLanguages() const {
    const std::optional<QStringList> stored = storedStringList(*store_, Keys::ocrLanguages);
    if (!stored || stored->isEmpty())
        return OCROptions::defaultLanguages;
    return *stored;
}

void Settings::setOcrLanguages(const QStringList& languages) {
    write(Keys::ocrLanguages, languages);
}

bool Settings::ocrLanguageCorrection() const {
    const QVariant value = store_->value(QLatin1String(Keys::ocrLanguageCorrection));
    if (!value.isValid())
        return true;
    return storedBool(value);
}

void Settings::setOcrLanguageCorrection(bool enabled) {
    write(Keys::ocrLanguageCorrection, enabled);
}

bool Settings::showInDock() const {
    return storedBool(store_->value(QLatin1String(Keys::showInDock)));
}

void Settings::setShowInDock(bool shown) {
    write(Keys::showInDock, shown);
    applyDockVisibility(shown);
}

AppLanguage Settings::appLanguage() const {
    return appLanguage::fromRawValue(storedString(*store_, Keys::appLanguage))
        .value_or(AppLanguage::system);
}

void Settings::setAppLanguage(AppLanguage language) {
    emit aboutToChange();
    store_->setValue(QLatin1String(Keys::appLanguage), appLanguage::rawValue(language));
    if (const std::optional<QString> code = appLanguage::code(language))
        store_->setValue(QLatin1String(Keys::appleLanguages), QStringList{*code});
    else
        store_->remove(QLatin1String(Keys::appleLanguages));
    store_->sync();
}

QStringList Settings::forcedLanguages(const QSettings& store) {
    return storedStringList(store, Keys::appleLanguages).value_or(QStringList());
}

// Every status other than enabled reads as off.
bool Settings::launchAtLogin() const {
    return loginItems_.status() == LoginItems::Status::enabled;
}

std::optional<LoginItemError> Settings::setLaunchAtLogin(bool enabled) {
    emit aboutToChange();
    return enabled ? loginItems_.registerApp() : loginItems_.unregisterApp();
}

void Settings::applyDockVisibility(bool shown) {
    const auto wanted =
        shown ? TaskbarPresence::Policy::regular : TaskbarPresence::Policy::accessory;
    if (presence_.policy() == wanted)
        return;
    presence_.setPolicy(wanted);
    if (wanted == TaskbarPresence::Policy::regular)
        presence_.activate();
}

void Settings::relaunch() {
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    // The new instance waits until this one has left before it takes over.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SingleInstance::awaitPreviousVariable),
                       QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.startDetached();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QLocale Settings::interfaceLocale() {
    return QLocale(interfaceLanguage());
}

} // namespace velquin
