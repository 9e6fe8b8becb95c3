#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <variant>

namespace velquin {

/// One release of a feed.
struct Release {
    /// 1 to 64 ASCII letters, digits and . + ~ -: the feed's releases with any other version are
    /// left out, so that it can be shown as it is.
    QString version;
    QDateTime date;
    /// The release notes as plain text, paragraphs and list items on lines of their own.
    QString notes;
    /// The release's page: an HTTPS address, or none.
    QUrl url;
    /// A development release or a snapshot (AppStream's type "development" or "snapshot"): only
    /// offered to a development version.
    bool development = false;
    friend bool operator==(const Release&, const Release&) = default;
};

/// A feed of releases in AppStream's <releases> format: a <releases> element, or a component
/// holding one.
namespace ReleaseFeed {

/// The releases of a feed, newest first; or why it cannot be read.
std::variant<QList<Release>, QString> parse(const QByteArray& feed);

/// Orders two versions as Debian does: numbers compare as numbers ("1.10" after "1.9"), a tilde
/// comes before anything ("2.0~beta1" before "2.0"). Negative, zero or positive.
int compareVersions(const QString& a, const QString& b);

/// The newest release that is newer than `installed`, if any. Development releases are only
/// offered to a development version: one with a tilde ("0.2~beta1", which Debian puts before the
/// release it leads to).
std::optional<Release> newerThan(const QList<Release>& releases, const QString& installed);

} // namespace ReleaseFeed

} // namespace velquin
