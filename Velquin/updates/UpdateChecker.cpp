#include "UpdateChecker.h"

#include "i18n/Localization.h"
#include "settings/StoredValue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslConfiguration>

namespace velquin {

namespace {
const QString lastCheckKey = QStringLiteral("updates/lastCheck");
const QString automaticKey = QStringLiteral("updates/automaticChecks");
} // namespace

UpdateChecker::UpdateChecker(QUrl feed, QString installedVersion, QSettings& store, QObject* parent)
    : QObject(parent), feed_(std::move(feed)), installed_(std::move(installedVersion)),
      store_(store), network_(new QNetworkAccessManager(this)) {
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, [this] {
        if (automaticChecks())
            check(false);
        scheduleNext();
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { abort(Abort::timedOut); });
}

UpdateChecker::~UpdateChecker() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

std::optional<QDateTime> UpdateChecker::lastCheck() const {
    const QDateTime when = store_.value(lastCheckKey).toDateTime();
    if (!when.isValid())
        return std::nullopt;
    return when;
}

bool UpdateChecker::automaticChecks() const {
    return storedValue::flag(store_, automaticKey, true);
}

void UpdateChecker::setAutomaticChecks(bool enabled) {
    if (enabled == automaticChecks())
        return;
    store_.setValue(automaticKey, enabled);
    store_.sync();
    emit automaticChecksChanged(enabled);
    scheduleNext();
}

void UpdateChecker::setExtraCertificates(QList<QSslCertificate> certificates) {
    extraCertificates_ = std::move(certificates);
}

void UpdateChecker::start() {
    scheduleNext();
}

void UpdateChecker::scheduleNext() {
    schedule_.stop();
    if (!canCheck() && !reply_)
        return;
    if (!automaticChecks())
        return;
    // Due a day after the last check; a minute after start at the earliest.
    qint64 wait = firstCheckMilliseconds;
    if (const std::optional<QDateTime> last = lastCheck()) {
        const qint64 due = QDateTime::currentDateTimeUtc().msecsTo(last->addMSecs(dayMilliseconds));
        wait = std::max<qint64>(wait, due);
    }
    schedule_.start(int(std::min<qint64>(wait, dayMilliseconds)));
}

void UpdateChecker::check(bool userInitiated) {
    if (!canCheck())
        return;
    userInitiated_ = userInitiated;
    abort_ = Abort::none;
    if (feed_.scheme() != u"https") {
        // Only a feed whose server proves who it is.
        QMetaObject::invokeMethod(
            this,
            [this] {
                finish({Result::Kind::failed, {}, text("updates.failed.insecure")});
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(feed_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Velquin/%1 (update check)").arg(installed_));
    if (!extraCertificates_.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(extraCertificates_);
        request.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    emit canCheckChanged(false);
    deadline_.start(timeout_);
    // Reading stops past the bound: a larger answer is no feed.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            abort(Abort::tooLarge);
    });
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (target.scheme() != u"https")
            abort(Abort::insecureRedirect);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        deadline_.stop();
        reply->deleteLater();
        Result result;
        if (abort_ == Abort::cancelled) {
            result = {Result::Kind::cancelled, {}, {}};
        } else if (abort_ == Abort::tooLarge) {
            result = {Result::Kind::failed, {}, text("updates.failed.tooLarge")};
        } else if (abort_ == Abort::insecureRedirect ||
                   reply->error() == QNetworkReply::InsecureRedirectError) {
            result = {Result::Kind::failed, {}, text("updates.failed.redirected")};
        } else if (abort_ == Abort::timedOut) {
            result = {Result::Kind::failed, {}, text("updates.failed.timeout")};
        } else if (reply->error() != QNetworkReply::NoError) {
            result = {Result::Kind::failed, {}, reply->errorString()};
        } else if (reply->bytesAvailable() > maximumBytes) {
            result = {Result::Kind::failed, {}, text("updates.failed.tooLarge")};
        } else {
            const auto parsed = ReleaseFeed::parse(reply->read(maximumBytes + 1));
            if (const QString* error = std::get_if<QString>(&parsed)) {
                result = {Result::Kind::failed,
                          {},
                          text("updates.failed.malformed") + QStringLiteral("\n") + *error};
            } else {
                store_.setValue(lastCheckKey, QDateTime::currentDateTimeUtc());
                store_.sync();
                emit lastCheckChanged();
                const auto newer =
                    ReleaseFeed::newerThan(std::get<QList<Release>>(parsed), installed_);
                result = newer ? Result{Result::Kind::newer, *newer, {}}
                               : Result{Result::Kind::upToDate, {}, {}};
            }
        }
        finish(result);
    });
}

void UpdateChecker::cancel() {
    abort(Abort::cancelled);
}

void UpdateChecker::abort(Abort reason) {
    if (!reply_ || abort_ != Abort::none)
        return;
    abort_ = reason;
    reply_->abort();
}

void UpdateChecker::finish(Result result) {
    reply_ = nullptr;
    emit finished(result, userInitiated_);
    emit canCheckChanged(canCheck());
}

} // namespace velquin
