/*
 * Turns the XML of a release feed into a list of releases, newest first, and picks from it the one
 * to offer. `parse` walks the elements in one pass, fills a `Release` from each `release` element,
 * drops those with an unusable version, and sorts the rest with `compareVersions`. `newerThan`
 * relies on that order: it stops at the first release that suits the installed version. Nothing is
 * kept between calls, and a feed that cannot be read comes back as a message in place of the list.
 */
#include "ReleaseFeed.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <algorithm>

namespace velquin {

namespace {

/// Debian's ordering of the characters of a version's non-digit parts: a tilde before the end,
/// the end before letters, letters before other characters.
int order(QChar c) {
    // The end of a part weighs 0 in `compareVersions`, so only a tilde may be negative. The 256
    // added below lifts marks above the ASCII letters: "+" gives 299, "z" gives 122.
    if (c == u'~')
        return -1;
    if (c.isLetter())
        return c.unicode();
    return c.unicode() + 256;
}

/// Whether `version` is one Velquin shows and compares: 1 to 64 ASCII letters, digits and
/// the marks Debian versions use (. + ~ -). Anything else (markup, spaces, a whole page) is no
/// version, and its release is left out.
bool isPlainVersion(QStringView version) {
    if (version.isEmpty() || version.size() > 64)
        return false;
    return std::all_of(version.begin(), version.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'.' || c == u'+' || c == u'~' || c == u'-';
    });
}

/// The text of an element and everything in it, with paragraphs and list items on lines of their
/// own.
QString readText(QXmlStreamReader& xml) {
    QString text;
    // The reader already stands on the opening tag, hence a depth of 1. The loop ends on the
    // matching end tag, or earlier if the XML breaks off.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"li")
                text += QStringLiteral("• ");
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"p" || xml.name() == u"li")
                text += u'\n';
        } else if (xml.isCharacters()) {
            text += xml.text().toString().simplified().isEmpty() && !xml.text().isEmpty()
                        ? QStringLiteral(" ")
                        : xml.text().toString().simplified();
        }
    }
    // Indentation and blank lines of the XML are layout, not notes: each line is trimmed and empty
    // ones are dropped.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines.join(u'\n');
}

} // namespace

int ReleaseFeed::compareVersions(const QString& a, const QString& b) {
    // Debian's comparison: alternately the non-digit parts, character by character, and the
    // digit parts, as numbers.
    const auto at = [](const QString& text, qsizetype i) {
        // Past the end a null character stands in, so the loops below may run one index beyond the
        // shorter version.
        return i < text.size() ? text[i] : QChar();
    };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto weight = [&](QChar c) {
        // A digit weighs the same as the end, because both close a non-digit part. "2.0~beta1"
        // against "2.0" thus compares -1 with 0 and comes first.
        if (c.isNull() || isDigit(c))
            return 0;
        return order(c);
    };
    qsizetype i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Runs while either side still has a non-digit. In a plain version such a character never
        // weighs 0, so when it meets a digit or the end the weights differ and the comparison
        // returns before a digit is skipped.
        while ((i < a.size() && !isDigit(a[i])) || (j < b.size() && !isDigit(b[j]))) {
            const int x = weight(at(a, i));
            const int y = weight(at(b, j));
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
        }
        // Leading zeros carry no value and would upset the comparison by length below: "1.01" and
        // "1.1" are equal.
        while (at(a, i) == u'0')
            ++i;
        while (at(b, j) == u'0')
            ++j;
        // The number with more digits is larger; only at equal length does the first differing
        // digit decide. For "1.10" and "1.9", 1 against 9 is noted as -8, but the first still has
        // a digit left and wins. No number is built, so long ones cannot overflow.
        int firstDifference = 0;
        while (isDigit(at(a, i)) && isDigit(at(b, j))) {
            if (!firstDifference)
                firstDifference = a[i].unicode() - b[j].unicode();
            ++i;
            ++j;
        }
        if (isDigit(at(a, i)))
            return 1;
        if (isDigit(at(b, j)))
            return -1;
        if (firstDifference)
            return firstDifference < 0 ? -1 : 1;
    }
    return 0;
}

std::variant<QList<Release>, QString> ReleaseFeed::parse(const QByteArray& feed) {
    QXmlStreamReader xml(feed);
    QList<Release> releases;
    bool sawReleases = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"releases") {
            sawReleases = true;
            continue;
        }
        if (xml.name() != u"release" || !sawReleases)
            continue;
        Release release;
        release.version = xml.attributes().value(QLatin1String("version")).toString();
        const QStringView type = xml.attributes().value(QLatin1String("type"));
        release.development = type == u"development" || type == u"snapshot";
        const QString date = xml.attributes().value(QLatin1String("date")).toString();
        const QString timestamp = xml.attributes().value(QLatin1String("timestamp")).toString();
        if (!date.isEmpty())
            release.date = QDateTime::fromString(date, Qt::ISODate);
        else if (!timestamp.isEmpty())
            release.date = QDateTime::fromSecsSinceEpoch(timestamp.toLongLong(), QTimeZone::utc());
        // The release's children: its notes and its page.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"release")
                break;
            if (!xml.isStartElement())
                continue;
            // Descriptions with a language are translations and are passed over; the one without
            // is kept.
            if (xml.name() == u"description" &&
                xml.attributes().value(QLatin1String("xml:lang")).isEmpty()) {
                release.notes = readText(xml);
            } else if (xml.name() == u"url") {
                // Only a page whose server proves who it is.
                const QUrl url(xml.readElementText().trimmed());
                if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty())
                    release.url = url;
            }
        }
        // Checked only after the children are consumed, so the reader has moved past a rejected
        // release too.
        if (isPlainVersion(release.version))
            releases << release;
    }
    // One XML error rejects the whole feed, including releases read before it. A child element
    // inside `url` counts as such an error, raised by `readElementText`.
    if (xml.hasError())
        return QStringLiteral("the feed is not well-formed XML (%1, line %2)")
            .arg(xml.errorString())
            .arg(xml.lineNumber());
    // An empty `releases` element is no error: it gives an empty list.
    if (!sawReleases)
        return QStringLiteral("the feed lists no releases");
    std::stable_sort(releases.begin(), releases.end(), [](const Release& a, const Release& b) {
        return compareVersions(a.version, b.version) > 0;
    });
    return releases;
}

std::optional<Release> ReleaseFeed::newerThan(const QList<Release>& releases,
                                              const QString& installed) {
    const bool acceptsDevelopment = installed.contains(u'~');
    for (const Release& release : releases) {
        if (release.development && !acceptsDevelopment)
            continue;
        // The list must be sorted newest first, or the first match would not be the newest.
        if (compareVersions(release.version, installed) > 0)
            return release;
    }
    return std::nullopt;
}

} // namespace velquin
