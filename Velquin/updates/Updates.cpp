#include "Updates.h"

#include "AppInfo.h"
#include "UpdateChecker.h"
#include "UpdateDialogs.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QWidget>

namespace velquin {

Updates::Updates(UpdateChecker& checker, Notifier& notifier, UrlOpener& opener, QObject* parent)
    : QObject(parent), checker_(checker), notifier_(notifier), opener_(opener),
      dialogs_(new UpdateDialogs(opener, this)) {}

Updates::~Updates() = default;

void Updates::start() {
    if (started_)
        return;
    started_ = true;
    setCanCheck(checker_.canCheck());
    setLastCheck(checker_.lastCheck());
    if (checker_.automaticChecks() != automaticChecks_) {
        emit aboutToChange();
        automaticChecks_ = checker_.automaticChecks();
        emit changed();
    }
    // The checker's values, followed later on the main loop.
    connect(
        &checker_, &UpdateChecker::canCheckChanged, this,
        [this](bool value) { setCanCheck(value); }, Qt::QueuedConnection);
    connect(
        &checker_, &UpdateChecker::lastCheckChanged, this,
        [this] { setLastCheck(checker_.lastCheck()); }, Qt::QueuedConnection);
    connect(
        &checker_, &UpdateChecker::automaticChecksChanged, this,
        [this](bool value) {
            // A choice made through setAutomaticChecks is mirrored already when its signal comes
            // back, so it is not announced twice.
            if (value == automaticChecks_)
                return;
            emit aboutToChange();
            automaticChecks_ = value;
            emit changed();
        },
        Qt::QueuedConnection);
    // Not queued, unlike the three above: with both objects on one thread this runs inside the
    // checker's emit, so a result can be shown before the mirrored values have caught up.
    connect(&checker_, &UpdateChecker::finished, this,
            [this](const UpdateChecker::Result& result, bool userInitiated) {
                if (userInitiated) {
                    dialogs_->showResult(result);
                } else if (result.kind == UpdateChecker::Result::Kind::newer) {
                    // Found on its own: said quietly; a click opens the release's page.
                    const QUrl page =
                        result.release.url.isValid() ? result.release.url : productPageURL();
                    notifier_.post(text("updates.available.title").arg(result.release.version),
                                   text("updates.available.notify"),
                                   [this, page] { opener_.open(page); });
                }
            });
    // Comes last, so that no signal sent while the checker starts is missed.
    checker_.start();
}

void Updates::setAutomaticChecks(bool enabled) {
    if (enabled != automaticChecks_) {
        emit aboutToChange();
        automaticChecks_ = enabled;
        emit changed();
    }
    // A value that came from the checker is never sent back to it.
    if (started_ && checker_.automaticChecks() != enabled)
        checker_.setAutomaticChecks(enabled);
}

void Updates::checkNow() {
    // The checker itself is asked: the mirrored value may not yet know of a check that has just
    // started on its own, whose result would never reach the window opened here.
    if (!started_ || !checker_.canCheck())
        return;
    if (QWidget* window = QApplication::activeWindow())
        window->raise();
    // Opened before the check starts: should the check finish at once, showResult finds this
    // window and closes it. In the other order it would stay open.
    dialogs_->showChecking([this] { checker_.cancel(); });
    checker_.check(true);
}

void Updates::setCanCheck(bool value) {
    if (value == canCheck_)
        return;
    emit aboutToChange();
    canCheck_ = value;
    emit changed();
}

void Updates::setLastCheck(const std::optional<QDateTime>& value) {
    if (value == lastCheck_)
        return;
    emit aboutToChange();
    lastCheck_ = value;
    emit changed();
}

// A language the interface does not have falls back to English, and a missing slash is added: base
// "site" with an unlisted language gives "site/en/velquin", and so does base "site/".
QUrl Updates::productPageURL(const QString& language, const QString& base) {
    const QString code = interfaceLanguages().contains(language) ? language : QStringLiteral("en");
    QString address = base;
    if (!address.endsWith(u'/'))
        address += u'/';
    return QUrl(address + code + QStringLiteral("/velquin"));
}

bool Updates::hasFeed() const {
    return checker_.hasFeed();
}

bool Updates::hasProductPage() {
    return isProductSite(QString::fromLatin1(appInfo::productSite));
}

bool Updates::isProductSite(const QString& address) {
    const QUrl site(address);
    const QString host = site.host();
    if (!site.isValid() || site.scheme() != QLatin1String("https") || host.isEmpty())
        return false;
    // Names reserved for examples and tests lead nowhere.
    for (const char* reserved :
         {"example", "invalid", "test", "localhost", "example.com", "example.org", "example.net"}) {
        const QString name = QString::fromLatin1(reserved);
        if (host == name || host.endsWith(u'.' + name))
            return false;
    }
    return true;
}

QUrl Updates::productPageURL() {
    return productPageURL(interfaceLanguage(), QString::fromLatin1(appInfo::productSite));
}

} // namespace velquin
