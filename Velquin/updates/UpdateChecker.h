#pragma once

#include "ReleaseFeed.h"

#include <QDateTime>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QSettings;

namespace velquin {

/// When the checker checks on its own: a day after its last attempt, or, after failures, an hour
/// after the first, two after the second, four after the third... never more than a day. The
/// delays can be shortened and the clock replaced.
struct UpdateSchedule {
    /// The wait for a check that is due already: at start, when none was ever made or its time
    /// came while Velquin was not running; or after a check that outlasted its own wait.
    std::chrono::milliseconds firstDelay = std::chrono::minutes(1);
    /// The wait after an attempt that succeeded.
    std::chrono::milliseconds interval = std::chrono::hours(24);
    /// The wait after a failed attempt, doubled with each further failure in a row, up to
    /// `longestBackOff`.
    std::chrono::milliseconds firstBackOff = std::chrono::hours(1);
    std::chrono::milliseconds longestBackOff = std::chrono::hours(24);
    /// The present time.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };

    /// The wait after the last attempt: `interval` when it succeeded (`failures` 0), else the
    /// back-off for that many failed attempts in a row.
    std::chrono::milliseconds waitAfter(int failures) const;
    /// When the next check is due, at `now`: the wait after the last attempt; `now` when none was
    /// ever made. An attempt in the future (the clock went back since) counts as made now, so
    /// that it never postpones a check by more than one wait.
    QDateTime nextCheck(const std::optional<QDateTime>& lastAttempt, int failures,
                        const QDateTime& now) const;
};

/// Finds out whether a newer Velquin has been released: it reads a release feed over HTTPS (the
/// certificate verified, at most a mebibyte, within twenty seconds, never redirected to plain
/// HTTP), and compares its versions with the installed one. When automatic checks are on it
/// checks on its own, on its `UpdateSchedule`. In its own group of the settings it remembers
/// that choice, its last attempt, how many failed in a row and its last successful check. It
/// never downloads or runs anything.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    struct Result {
        enum class Kind { upToDate, newer, failed, cancelled };
        Kind kind = Kind::failed;
        /// The newer release, for `newer`.
        Release release;
        /// Why the check failed, in words a person can read, for `failed`.
        QString reason;
    };

    static constexpr qint64 maximumBytes = 1 << 20;
    static constexpr int defaultTimeoutMilliseconds = 20000;

    /// `feed` empty: nothing is ever checked and `canCheck` stays false.
    UpdateChecker(QUrl feed, QString installedVersion, QSettings& store,
                  UpdateSchedule schedule = {}, QObject* parent = nullptr);
    ~UpdateChecker() override;

    QUrl feed() const { return feed_; }
    /// Whether a feed was given at all.
    bool hasFeed() const { return feed_.isValid() && !feed_.isEmpty(); }
    bool canCheck() const { return hasFeed() && !reply_; }
    /// The last check that succeeded.
    std::optional<QDateTime> lastCheck() const;
    bool automaticChecks() const;
    void setAutomaticChecks(bool enabled);

    /// Starts the schedule of automatic checks: the next one at its due time, or after the first
    /// delay when it is due already.
    void start();
    /// Starts a check; `finished` follows, once. Nothing when a check runs or none can be made.
    /// Every check counts as an attempt for the schedule, whoever asked for it.
    void check(bool userInitiated);
    /// Gives up the running check (`finished` with `cancelled`).
    void cancel();

    /// For tests: trust these certificates as well, and give up after this many milliseconds.
    void setExtraCertificates(QList<QSslCertificate> certificates);
    void setTimeout(int milliseconds) { timeout_ = milliseconds; }

signals:
    void canCheckChanged(bool canCheck);
    void lastCheckChanged();
    void automaticChecksChanged(bool enabled);
    void finished(const velquin::UpdateChecker::Result& result, bool userInitiated);

private:
    enum class Abort { none, cancelled, tooLarge, insecureRedirect, timedOut };
    void abort(Abort reason);
    std::optional<QDateTime> lastAttempt() const;
    int failures() const;
    /// Arms the schedule's timer for the next automatic check, unless one runs.
    void scheduleNext();
    /// Remembers how the attempt ended, for the schedule.
    void remember(Result::Kind outcome);
    void finish(Result result);

    QUrl feed_;
    QString installed_;
    QSettings& store_;
    UpdateSchedule schedule_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    bool userInitiated_ = false;
    Abort abort_ = Abort::none;
    bool started_ = false;
    QTimer nextCheck_;
    QTimer deadline_;
    int timeout_ = defaultTimeoutMilliseconds;
    QList<QSslCertificate> extraCertificates_;
};

} // namespace velquin
