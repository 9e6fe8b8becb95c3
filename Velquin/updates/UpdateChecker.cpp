/*
 * Reads a release feed over HTTPS, compares it with the installed version and times the automatic
 * checks. A check runs from `check` through the reply's handlers to `finish`, which stores the
 * outcome, arms the timer again and reports the result. Cancelling, the deadline, an oversized
 * answer and a redirect away from HTTPS all go through `abort`, whose reason the finished handler
 * turns into a result. The last attempt and the failure count live in the settings store, so a
 * wait carries over a restart. No automatic check is timed until `start` is called.
 */
#include "UpdateChecker.h"

#include "i18n/Localization.h"
#include "preferences/SettingsFile.h"
#include "preferences/StoredValue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslConfiguration>
#include <algorithm>
#include <limits>

namespace velquin {

namespace {
const QString lastCheckKey = QStringLiteral("updates/lastCheck");
const QString lastAttemptKey = QStringLiteral("updates/lastAttempt");
const QString failuresKey = QStringLiteral("updates/failuresInARow");
const QString automaticKey = QStringLiteral("updates/automaticChecks");
} // namespace

// With the default delays, failures 1 to 5 give 1, 2, 4, 8 and 16 hours; a sixth doubles to 32 and
// is cut to 24.
std::chrono::milliseconds UpdateSchedule::waitAfter(int failures) const {
    if (failures <= 0)
        return interval;
    // Doubled until it reaches the longest: a few steps, however many failures were counted.
    std::chrono::milliseconds wait = firstBackOff;
    // A first back-off of zero never grows by doubling, so the test for a positive wait keeps a
    // large failure count from spinning here.
    for (int failure = 1; failure < failures && wait.count() > 0 && wait < longestBackOff;
         ++failure)
        wait *= 2;
    return std::min(wait, longestBackOff);
}

QDateTime UpdateSchedule::nextCheck(const std::optional<QDateTime>& lastAttempt, int failures,
                                    const QDateTime& now) const {
    if (!lastAttempt || !lastAttempt->isValid())
        return now;
    // If the clock reads 10:00 and the stored attempt says 15:00, a 24-hour wait ends at 10:00
    // tomorrow, not at 15:00.
    return std::min(*lastAttempt, now).addMSecs(waitAfter(failures).count());
}

UpdateChecker::UpdateChecker(QUrl feed, QString installedVersion, QSettings& store,
                             UpdateSchedule schedule, QObject* parent)
    : QObject(parent), feed_(std::move(feed)), installed_(std::move(installedVersion)),
      store_(store), schedule_(std::move(schedule)), network_(new QNetworkAccessManager(this)) {
    // Armed for the time the next check is due, and never fired before it. When a check the user
    // asked for runs then, its end arms it again.
    nextCheck_.setSingleShot(true);
    // Qt's coarse timers may be off by 5%, over an hour in a day's wait, and so could fire before
    // the check is due.
    nextCheck_.setTimerType(Qt::PreciseTimer);
    connect(&nextCheck_, &QTimer::timeout, this, [this] {
        if (canCheck() && automaticChecks())
            check(false);
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { abort(Abort::timedOut); });
}

// Aborting emits the reply's finished signal, so the handlers are disconnected first: otherwise
// `finish` would write settings and emit signals from an object being destroyed.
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

std::optional<QDateTime> UpdateChecker::lastAttempt() const {
    // Before attempts were remembered, only successful checks were.
    const QDateTime when = store_.value(lastAttemptKey).toDateTime();
    if (!when.isValid())
        return lastCheck();
    return when;
}

// A missing or non-numeric entry counts as no failures, and a negative one is raised to 0.
int UpdateChecker::failures() const {
    bool isNumber = false;
    const int count = store_.value(failuresKey).toInt(&isNumber);
    return isNumber ? std::max(count, 0) : 0;
}

bool UpdateChecker::automaticChecks() const {
    return storedValue::flag(store_, automaticKey, true);
}

void UpdateChecker::setAutomaticChecks(bool enabled) {
    if (enabled == automaticChecks())
        return;
    // Stored before `scheduleNext`, which reads the choice back: switching off leaves the timer
    // stopped, switching on arms it.
    store_.setValue(automaticKey, enabled);
    settingsFile::save(store_);
    emit automaticChecksChanged(enabled);
    scheduleNext();
}

void UpdateChecker::setExtraCertificates(QList<QSslCertificate> certificates) {
    extraCertificates_ = std::move(certificates);
}

void UpdateChecker::start() {
    started_ = true;
    scheduleNext();
}

void UpdateChecker::scheduleNext() {
    nextCheck_.stop();
    // A running check arms it again when it ends.
    if (!started_ || !canCheck() || !automaticChecks())
        return;
    const QDateTime now = schedule_.clock();
    const QDateTime due = schedule_.nextCheck(lastAttempt(), failures(), now);
    // Overdue (at start, or after a check that outlasted its wait): the first delay.
    const qint64 wait = due > now ? now.msecsTo(due) : qint64(schedule_.firstDelay.count());
    // QTimer takes an int of milliseconds, so a wait beyond about 24.8 days is cut to that.
    nextCheck_.start(int(std::clamp<qint64>(wait, 0, std::numeric_limits<int>::max())));
}

// A success clears the failure count; a cancelled check leaves both the count and the last
// successful check as they were.
void UpdateChecker::remember(Result::Kind outcome) {
    const bool succeeded = outcome == Result::Kind::upToDate || outcome == Result::Kind::newer;
    if (succeeded) {
        store_.setValue(lastCheckKey, schedule_.clock());
        store_.remove(failuresKey);
    } else if (outcome == Result::Kind::failed) {
        // Counted no further than what reaches the longest back-off from any first one.
        const int failed = failures();
        store_.setValue(failuresKey, failed < 64 ? failed + 1 : failed);
    } else {
        return; // cancelled: neither
    }
    settingsFile::save(store_);
    if (succeeded)
        emit lastCheckChanged();
}

void UpdateChecker::check(bool userInitiated) {
    if (!canCheck())
        return;
    userInitiated_ = userInitiated;
    // A reason left from the previous check would make `abort` ignore this one and the finished
    // handler report the wrong outcome.
    abort_ = Abort::none;
    // The next automatic check counts from here, however this one ends.
    store_.setValue(lastAttemptKey, schedule_.clock());
    settingsFile::save(store_);
    if (feed_.scheme() != u"https") {
        // Only a feed whose server proves who it is.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Queued, so that `finished` arrives after `check` has returned, as it does for a
                // check that uses the network.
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
    // Set before the signal, since `canCheck` reads it.
    reply_ = reply;
    emit canCheckChanged(false);
    // Started once and not restarted by incoming data, so it bounds the whole exchange, redirects
    // included.
    deadline_.start(timeout_);
    // Reading stops past the bound: a larger answer is no feed.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is -1 while the size is unknown; the received count then does the bounding.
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
        // The abort reason is looked at before the reply's own error, because an aborted reply
        // also reports an error, which would hide why it was stopped.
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
            // The size was tested just above, so this reads the whole body: exactly 1048576 bytes
            // are still accepted.
            const auto parsed = ReleaseFeed::parse(reply->read(maximumBytes + 1));
            if (const QString* error = std::get_if<QString>(&parsed)) {
                result = {Result::Kind::failed,
                          {},
                          text("updates.failed.malformed") + QStringLiteral("\n") + *error};
            } else {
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

// The first reason wins, and without a running reply nothing happens. The reason must be set
// before the reply is aborted, as that runs the finished handler, which reads it, before
// returning.
void UpdateChecker::abort(Abort reason) {
    if (!reply_ || abort_ != Abort::none)
        return;
    abort_ = reason;
    reply_->abort();
}

// The order matters: `scheduleNext` arms nothing while `reply_` is set, and it needs the failure
// count that `remember` has just stored. `canCheck` is asked again at the end because a slot
// connected to `finished` may already have started another check.
void UpdateChecker::finish(Result result) {
    reply_ = nullptr;
    remember(result.kind);
    scheduleNext();
    emit finished(result, userInitiated_);
    emit canCheckChanged(canCheck());
}

} // namespace velquin
