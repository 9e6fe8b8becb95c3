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
#include <optional>

class QNetworkAccessManager;
class QSettings;

namespace velquin {

/// Finds out whether a newer Velquin has been released: it reads a release feed over HTTPS (the
/// certificate verified, at most a mebibyte, within twenty seconds, never redirected to plain
/// HTTP), and compares its versions with the installed one. It checks on its own once a day when
/// automatic checks are on, and remembers its last check and that choice in its own group of the
/// settings. It never downloads or runs anything.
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
    /// A day between automatic checks; the first one a minute after start.
    static constexpr int dayMilliseconds = 24 * 60 * 60 * 1000;
    static constexpr int firstCheckMilliseconds = 60 * 1000;

    /// `feed` empty: nothing is ever checked and `canCheck` stays false.
    UpdateChecker(QUrl feed, QString installedVersion, QSettings& store, QObject* parent = nullptr);
    ~UpdateChecker() override;

    QUrl feed() const { return feed_; }
    bool canCheck() const { return feed_.isValid() && !feed_.isEmpty() && !reply_; }
    std::optional<QDateTime> lastCheck() const;
    bool automaticChecks() const;
    void setAutomaticChecks(bool enabled);

    /// Starts the daily schedule.
    void start();
    /// Starts a check; `finished` follows, once. Nothing when a check runs or none can be made.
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
    void scheduleNext();
    void finish(Result result);

    QUrl feed_;
    QString installed_;
    QSettings& store_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    bool userInitiated_ = false;
    Abort abort_ = Abort::none;
    QTimer schedule_;
    QTimer deadline_;
    int timeout_ = defaultTimeoutMilliseconds;
    QList<QSslCertificate> extraCertificates_;
};

} // namespace velquin
