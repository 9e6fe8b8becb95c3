// Update checks: the release feed, the order of versions, the checker against a local HTTPS
// server of the test's own, and what the settings and menus see of it.

#include "updates/Updates.h"
#include "Fakes.h"
#include "WaitFor.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "updates/ReleaseFeed.h"
#include "updates/UpdateChecker.h"
#include "updates/UpdateDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeZone>
#include <QtTest>

using namespace velquin;
using Kind = UpdateChecker::Result::Kind;

// Tests update checks from the bottom up: release order and feed parsing on plain strings, then a
// checker fetching from an HTTPS server inside the test, then Updates and the dialogs on top. The
// server lives on the test's own thread and answers only while the event loop turns, which check()
// and the WAIT_ macros see to. Network tests give the checker the server's url() and ca.pem, and
// learn the outcome from `finished`. The schedule tests use short delays and compare recorded
// start times with a window around the expected one. Checkers keep their state in a settings file
// under dir_.
Q_DECLARE_METATYPE(UpdateChecker::Result::Kind)
Q_DECLARE_METATYPE(UpdateChecker::Result)

namespace {

// Reads from the source tree, whose path is set at build time. A file that does not open gives an
// empty array, and with it a null certificate or key; the TLS handshake is then what fails.
QByteArray readData(const QString& name) {
    QFile file(QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/tls/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 1.9 stands before 1.10 here so that file order and version order differ, and a comparison of
// plain strings would rank them wrongly too. 2.0~beta1 is newer than both but a development
// release. The text starts right behind the parenthesis, as nothing may precede an XML
// declaration.
const QByteArray feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>app.velquin.Velquin</id>
  <releases>
    <release version="1.9" date="2026-03-01"><url>https://velquin.example/1.9</url></release>
    <release version="1.10" date="2026-06-01">
      <description><p>Faster typing.</p><ul><li>Fixes the tray.</li></ul></description>
      <url>https://velquin.example/1.10</url>
    </release>
    <release version="2.0~beta1" date="2026-09-01" type="development"/>
  </releases>
</component>
)";

/// An HTTPS server on localhost with the certificate it is given. It answers the requests with
/// `replies` in turn, the last one answering all later requests; an empty reply is no answer at
/// all. While `holding`, answers wait for `release`.
class TestServer : public QObject {
public:
    // The name picks both the .pem and the .key file. "server" is vouched for by the ca.pem that
    // the tests give the checker, "stranger" is not.
    explicit TestServer(const QString& certificate = "server") {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(readData(certificate + ".pem")));
        tls.setPrivateKey(QSslKey(readData(certificate + ".key"), QSsl::Rsa));
        server_.setSslConfiguration(tls);
        // No port is given, so the system picks a free one and parallel test runs do not collide;
        // url() reads it back.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QSslServer::pendingConnectionAvailable, this, [this] {
            // Several connections may be queued behind one signal, so they are taken until none is
            // left. A QSslServer makes QSslSockets, which allows the static cast.
            while (auto* socket = static_cast<QSslSocket*>(server_.nextPendingConnection())) {
                ++connections;
                // A request can arrive in pieces, so its bytes are collected per connection. The
                // buffer is freed along with its socket.
                auto* request = new QByteArray;
                connect(socket, &QObject::destroyed, this, [request] { delete request; });
                connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
                    // Looked up before the new bytes are added: a request counts once, when its
                    // blank line first appears, and whatever follows on the same connection is
                    // read and ignored.
                    const bool complete = request->contains("\r\n\r\n");
                    *request += socket->readAll();
                    if (complete || !request->contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // The answer is chosen by the request's number. With replies {a, b}, the first
                    // request gets a, the second b, and the third, beyond the list, b again.
                    // Without replies the answer is empty, so none is sent.
                    const QByteArray reply = replies.isEmpty()
                                                 ? QByteArray()
                                                 : replies.value(requests - 1, replies.last());
                    // The reply is settled on arrival and only its sending waits. The client may
                    // give up meanwhile and take the socket with it, hence the QPointer.
                    if (holding)
                        held_ << qMakePair(QPointer<QSslSocket>(socket), reply);
                    else
                        answer(socket, reply);
                });
            }
        });
    }
    QUrl url(const QString& path = "/releases.xml") const {
        return QUrl(QStringLiteral("https://localhost:%1%2").arg(server_.serverPort()).arg(path));
    }
    // The length is that of the bytes, not of characters, and "Connection: close" matches
    // answer(), which hangs up after each reply.
    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // For the schedule tests this is the failure that starts or lengthens the back-off.
    static QByteArray serverError() {
        return "HTTP/1.1 500 Broken\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    /// Answers the requests held so far, and the later ones at once.
    void release() {
        holding = false;
        // The list is emptied before the first answer goes out, so no held request can be answered
        // twice.
        for (const auto& [socket, reply] : std::exchange(held_, {})) {
            if (socket)
                answer(socket, reply);
        }
    }
    QList<QByteArray> replies;
    bool holding = false;
    /// The connections made, and the requests that arrived whole.
    int connections = 0;
    int requests = 0;

private:
    static void answer(QSslSocket* socket, const QByteArray& reply) {
        // Nothing is sent and the connection stays open, so the client meets silence, not a closed
        // connection, and has to rely on its own time limit.
        if (reply.isEmpty())
            return;
        socket->write(reply);
        // disconnectFromHost closes only after the written bytes have gone out; the reply is not
        // cut off.
        socket->disconnectFromHost();
    }

    QSslServer server_;
    QList<QPair<QPointer<QSslSocket>, QByteArray>> held_;
};

/// Whether `window` shows `written` as it is, markup and all: in a label that takes it as plain
/// text or in a text field, and in no label that would turn it into formatting or links.
bool showsAsWritten(const QWidget* window, const QString& written) {
    bool shown = false;
    // A single label that would format the text decides against the window, even if another shows
    // it plainly.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().contains(written))
            continue;
        // With AutoText, QLabel itself asks mightBeRichText, so the same question tells how it
        // will draw. Rich text and Markdown labels count as formatting in any case.
        const bool plain =
            label->textFormat() == Qt::PlainText ||
            (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        if (!plain)
            return false;
        shown = true;
    }
    // Had the field taken the text as HTML, toPlainText would have lost the tags and no longer
    // contain it.
    for (const QTextEdit* field : window->findChildren<QTextEdit*>())
        shown = shown || field->toPlainText().contains(written);
    return shown;
}

/// When checkers began and ended their checks, in milliseconds from the recorder's making.
class Attempts : public QObject {
public:
    // The clock starts once and serves every checker watched, so times from before and after a
    // restart can be compared.
    Attempts() { clock_.start(); }
    void watch(UpdateChecker& checker) {
        // A checker cannot start another check while one runs, so the change to false marks a
        // beginning. The change back to true is ignored; `finished` gives the end.
        connect(&checker, &UpdateChecker::canCheckChanged, this, [this](bool canCheck) {
            if (!canCheck)
                started << clock_.elapsed();
        });
        connect(&checker, &UpdateChecker::finished, this, [this] { ended << clock_.elapsed(); });
    }
    qint64 now() const { return clock_.elapsed(); }
    QList<qint64> started;
    QList<qint64> ended;

private:
    QElapsedTimer clock_;
};

// Used by the schedule under test and by expectedAt alike, so the two cannot drift apart.
constexpr qint64 shortFirstDelay = 50;

/// The schedule of the running checker's tests: short delays, far enough apart that a check one
/// step off (a back-off not doubled, or not started again after a success) comes more than
/// `later` from the one expected. Optionally a clock ahead of the real one.
UpdateSchedule shortSchedule(std::chrono::milliseconds clockAhead = {}) {
    using namespace std::chrono_literals;
    UpdateSchedule schedule;
    schedule.firstDelay = std::chrono::milliseconds(shortFirstDelay);
    schedule.interval = 2250ms;
    schedule.firstBackOff = 750ms;
    // Doubling gives 750, then 1500, then 3000, which this limit cuts to 2400.
    schedule.longestBackOff = 2400ms;
    // Without an offset the schedule keeps its own clock.
    if (clockAhead.count())
        schedule.clock = [clockAhead] {
            return QDateTime::currentDateTimeUtc().addMSecs(clockAhead.count());
        };
    return schedule;
}

/// When a check is expected: its due time, or, when a check ran past it, the first delay after
/// that one's end. It may come a little before (between taking the attempt's time and
/// announcing it), and later on a busy machine (the timer's own delay).
qint64 expectedAt(qint64 due, qint64 previousEnd) {
    // If a check is due at 750 but the previous one ended only at 900, the next comes at 900 + 50
    // = 950.
    return std::max(due, previousEnd + shortFirstDelay);
}
constexpr qint64 earlier = 200;
constexpr qint64 later = 1000;

/// Whether check `number` came at `at` when it was expected at `expected`; why not if it did not.
std::optional<QString> wrongTime(int number, qint64 at, qint64 expected) {
    // For a check expected at 2250 ms the window runs from 2050 to 3250 ms, both ends included. An
    // empty result means the time was right.
    if (at >= expected - earlier && at <= expected + later)
        return std::nullopt;
    return QStringLiteral("check %1 came at %2 ms, not at %3 ms").arg(number).arg(at).arg(expected);
}

// A fixed moment in UTC, so the table of due times depends neither on the day nor on the machine's
// time zone.
QDateTime noon() {
    return QDateTime(QDate(2026, 5, 1), QTime(12, 0), QTimeZone::utc());
}

} // namespace

class UpdatesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Every call opens the same file, so clear() is what keeps the last check, the failures and
    // the choices of earlier tests out. The caller holds the store and must keep it longer than
    // the checker, which works on it by reference.
    std::unique_ptr<QSettings> store() {
        auto store = std::make_unique<QSettings>(dir_.filePath("s.conf"), QSettings::IniFormat);
        store->clear();
        return store;
    }
    /// Runs one check and waits for its result, longer than the checker's own time limit.
    std::optional<UpdateChecker::Result> check(UpdateChecker& checker) {
        std::optional<UpdateChecker::Result> result;
        const QMetaObject::Connection connection =
            connect(&checker, &UpdateChecker::finished, this,
                    [&](const UpdateChecker::Result& r, bool) { result = r; });
        // True marks a check that was asked for, not one made on its own. The wait is ten seconds
        // longer than the checker's limit, so a check running into that limit still reports its
        // own failure here. If nothing is ever reported, the result stays empty.
        checker.check(true);
        (void)QTest::qWaitFor([&] { return result.has_value(); },
                              UpdateChecker::defaultTimeoutMilliseconds + 10000);
        // The handler writes to a local, so it must not outlive this call: the same checker may
        // finish again later.
        disconnect(connection);
        return result;
    }

private slots:
    void initTestCase() { installInterfaceLanguage("en"); }

    void versionsInDebiansOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("numbers as numbers") << "1.10"
                                            << "1.9" << 1;
        QTest::newRow("equal") << "2.0"
                               << "2.0" << 0;
        // Different strings, equal versions: each run of digits is compared by its value, and 01
        // is 1.
        QTest::newRow("leading zeros") << "1.01"
                                       << "1.1" << 0;
        QTest::newRow("a tilde comes first") << "2.0~beta1"
                                             << "2.0" << -1;
        QTest::newRow("betas in order") << "2.0~beta1"
                                        << "2.0~beta2" << -1;
        QTest::newRow("more parts") << "1.2.1"
                                    << "1.2" << 1;
        QTest::newRow("a letter after the end") << "1.2a"
                                                << "1.2" << 1;
        // A tilde ranks below even the end of the string, which is what puts 2.0~beta1 before 2.0.
        QTest::newRow("tilde below the end") << "1.2~"
                                             << "1.2" << -1;
    }
    void versionsInDebiansOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(ReleaseFeed::compareVersions(a, b), order);
        // Swapping the two must turn the sign round, or sorting releases by this comparison would
        // have no definite result.
        QCOMPARE(ReleaseFeed::compareVersions(b, a), -order);
    }

    void theFeedIsRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<bool>("valid");
        // "2.0~beta1" sorts before "2.0" but after "1.10".
        QTest::newRow("a component, newest first")
            << feed << QStringList{"2.0~beta1", "1.10", "1.9"} << true;
        QTest::newRow("releases alone")
            << QByteArray("<releases><release version=\"0.2\"/></releases>") << QStringList{"0.2"}
            << true;
        // A feed that lists nothing is still a valid feed. One without a releases element, two
        // rows below, is not.
        QTest::newRow("empty releases") << QByteArray("<releases/>") << QStringList{} << true;
        QTest::newRow("not XML") << QByteArray("<releases><release") << QStringList{} << false;
        QTest::newRow("no releases") << QByteArray("<component/>") << QStringList{} << false;
        QTest::newRow("empty") << QByteArray() << QStringList{} << false;
    }
    void theFeedIsRead() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, versions);
        QFETCH(bool, valid);
        const auto parsed = ReleaseFeed::parse(text);
        // parse returns either the list of releases or something else that tells of an error;
        // `valid` says which one is expected.
        QCOMPARE(std::holds_alternative<QList<Release>>(parsed), valid);
        if (!valid)
            return;
        QStringList found;
        for (const Release& release : std::get<QList<Release>>(parsed))
            found << release.version;
        QCOMPARE(found, versions);
        // Only the full feed carries notes. The list is sorted newest first, so 1.10 is at index
        // 1, behind 2.0~beta1.
        if (text == feed) {
            const Release& notes = std::get<QList<Release>>(parsed)[1];
            // The paragraph and the list item each become a line of plain text, the item with a
            // bullet in front.
            QCOMPARE(notes.notes, QString("Faster typing.\n• Fixes the tray."));
            QCOMPARE(notes.url, QUrl("https://velquin.example/1.10"));
            QCOMPARE(notes.date.date(), QDate(2026, 6, 1));
        }
    }

    void onlyPlainVersionsAreKept_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("kept");
        QTest::newRow("digits and dots") << "1.2.3" << true;
        QTest::newRow("every character Debian allows") << "1.0+dfsg~rc1-2.Z" << true;
        // 64 characters is the longest version kept; the next row is one longer and dropped.
        QTest::newRow("64 characters") << QString(64, u'7') << true;
        QTest::newRow("65 characters") << QString(65, u'7') << false;
        QTest::newRow("a mebibyte") << QString(1 << 20, u'7') << false;
        QTest::newRow("markup") << "<a href=\"https://elsewhere.example/\">2.0</a>" << false;
        QTest::newRow("a space inside") << "2.0 beta" << false;
        // Unlike a release's address, a version is not trimmed: the space makes it invalid.
        QTest::newRow("a space around") << " 2.0" << false;
        QTest::newRow("a line break") << "2.0\n" << false;
        QTest::newRow("a letter outside ASCII") << "2.0é" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyPlainVersionsAreKept() {
        QFETCH(QString, version);
        QFETCH(bool, kept);
        // Written as a feed would carry it, escaped where XML wants it; beside a plain release.
        QString attribute = version.toHtmlEscaped();
        // An XML parser turns a raw line break inside an attribute into a space. Only the
        // character reference carries a real one through to the version.
        attribute.replace(u'\n', QStringLiteral("&#10;"));
        // The plain 0.1 shows that a bad version costs only its own release and neither the others
        // nor the whole feed.
        const QByteArray text = "<releases><release version=\"" + attribute.toUtf8() +
                                "\"/><release version=\"0.1\"/></releases>";
        const auto parsed = ReleaseFeed::parse(text);
        QVERIFY(std::holds_alternative<QList<Release>>(parsed));
        QStringList found;
        for (const Release& release : std::get<QList<Release>>(parsed))
            found << release.version;
        const QStringList expected = kept ? QStringList{version, "0.1"} : QStringList{"0.1"};
        // The versions shown cut short: a mebibyte of them would drown the message.
        QVERIFY2(found == expected, qPrintable(found.join(u' ').left(200)));
    }

    void aReleasePageOnlyOverHttps_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QUrl>("page");
        QTest::newRow("HTTPS") << "https://velquin.example/2.0"
                               << QUrl("https://velquin.example/2.0");
        // The spaces around are dropped and the scheme is compared without regard to case; QUrl
        // stores it in lower case.
        QTest::newRow("HTTPS in capitals, with spaces around")
            << "  HTTPS://velquin.example/2.0\n"
            << QUrl("https://velquin.example/2.0");
        // A refused address becomes an empty QUrl, as it does in the rows below.
        QTest::newRow("plain HTTP") << "http://velquin.example/2.0" << QUrl();
        QTest::newRow("a script") << "javascript:alert(1)" << QUrl();
        QTest::newRow("a local file") << "file:///etc/passwd" << QUrl();
        // With a single slash, "2.0" is the path and the host is empty, so the right scheme alone
        // is not enough.
        QTest::newRow("no host") << "https:/2.0" << QUrl();
        QTest::newRow("a relative address") << "/2.0" << QUrl();
        QTest::newRow("empty") << "" << QUrl();
    }
    void aReleasePageOnlyOverHttps() {
        QFETCH(QString, written);
        QFETCH(QUrl, page);
        const auto parsed =
            ReleaseFeed::parse("<releases><release version=\"2.0\"><url>" +
                               written.toHtmlEscaped().toUtf8() + "</url></release></releases>");
        QVERIFY(std::holds_alternative<QList<Release>>(parsed));
        const QList<Release>& releases = std::get<QList<Release>>(parsed);
        // The release itself stays in the list; only its page is left out.
        QCOMPARE(releases.size(), 1);
        QCOMPARE(releases[0].url, page);
    }

    void theReleaseDate_data() {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QDateTime>("date");
        // A day without a time is midnight in local time, whereas the timestamp in the next row
        // names a moment in UTC.
        QTest::newRow("a day") << QByteArray(R"(date="2026-06-01")")
                               << QDateTime(QDate(2026, 6, 1), QTime(0, 0));
        QTest::newRow("a timestamp, counted in UTC")
            << QByteArray(R"(timestamp="1767225600")")
            << QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
        // A release without a date is kept too, with an invalid QDateTime.
        QTest::newRow("neither") << QByteArray() << QDateTime();
    }
    void theReleaseDate() {
        QFETCH(QByteArray, attributes);
        QFETCH(QDateTime, date);
        const auto parsed = ReleaseFeed::parse("<releases><release version=\"1.0\" " + attributes +
                                               "/></releases>");
        QVERIFY(std::holds_alternative<QList<Release>>(parsed));
        const QList<Release>& releases = std::get<QList<Release>>(parsed);
        QCOMPARE(releases.size(), 1);
        QCOMPARE(releases[0].date, date);
    }

    void developmentReleasesOnlyForDevelopmentVersions_data() {
        QTest::addColumn<QByteArray>("releases");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        // Listed newest first: two releases that are not stable, one marked stable and one without
        // a type.
        const QByteArray mixed = R"(<releases>
            <release version="2.1~alpha1" type="snapshot"/>
            <release version="2.0~rc1" type="development"/>
            <release version="1.9" type="stable"/>
            <release version="1.8"/>
        </releases>)";
        const QByteArray onlyBetas = R"(<releases>
            <release version="3.0~beta2" type="development"/>
            <release version="3.0~beta1" type="development"/>
        </releases>)";
        QTest::newRow("a stable version: the newest stable release") << mixed << "1.8"
                                                                     << "1.9";
        // 2.0~rc1 and 2.1~alpha1 are both newer than 1.9, but neither is offered to someone on a
        // stable version.
        QTest::newRow("the newest stable version: no snapshot or release candidate")
            << mixed << "1.9"
            << "";
        // 1.9~beta1 is not in the feed, so only the version's own text can tell that it is a
        // development one. From there the newest release counts, a snapshot included.
        QTest::newRow("a development version: the newest of all") << mixed << "1.9~beta1"
                                                                  << "2.1~alpha1";
        QTest::newRow("a development version newer than all") << mixed << "2.1~alpha2"
                                                              << "";
        QTest::newRow("only betas, a stable version: nothing") << onlyBetas << "2.0"
                                                               << "";
        QTest::newRow("only betas, a beta installed") << onlyBetas << "3.0~beta1"
                                                      << "3.0~beta2";
    }
    void developmentReleasesOnlyForDevelopmentVersions() {
        QFETCH(QByteArray, releases);
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        const auto parsed = ReleaseFeed::parse(releases);
        QVERIFY(std::holds_alternative<QList<Release>>(parsed));
        const auto newer = ReleaseFeed::newerThan(std::get<QList<Release>>(parsed), installed);
        // No newer release is written as an empty string in the table.
        QCOMPARE(newer ? newer->version : QString(), offered);
    }

    void aNewerReleaseIsFoundOverHttps_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("found");
        QTest::newRow("older installed") << "1.9" << Kind::newer << "1.10";
        // 2.0~beta1 is newer than 1.10, but it is a development release and the installed version
        // is stable, so the result is up to date and not newer.
        QTest::newRow("newest stable installed, a beta after it") << "1.10" << Kind::upToDate << "";
        QTest::newRow("an older beta installed") << "2.0~alpha1" << Kind::newer << "2.0~beta1";
        // 2.0 is not in the feed at all; it ranks above 2.0~beta1, so there is nothing to offer.
        QTest::newRow("newest installed") << "2.0" << Kind::upToDate << "";
    }
    void aNewerReleaseIsFoundOverHttps() {
        QFETCH(QString, installed);
        QFETCH(Kind, kind);
        QFETCH(QString, found);
        TestServer server;
        server.replies = {TestServer::ok(feed)};
        auto settings = store();
        UpdateChecker checker(server.url(), installed, *settings);
        // The server's certificate is not signed by an authority the system knows; without this
        // one every check would fail in the handshake.
        checker.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        QVERIFY(checker.canCheck());
        QCOMPARE(checker.lastCheck(), std::nullopt);
        const auto result = check(checker);
        QVERIFY(result);
        QCOMPARE(result->kind, kind);
        QCOMPARE(result->release.version, found);
        // Being up to date counts as a completed check just as finding a release does. A failed
        // one leaves this empty, as the next test shows.
        QVERIFY(checker.lastCheck());
        QVERIFY(checker.canCheck());
    }

    void whatTheCheckerRefuses_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("plainHttp");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("reason");
        // Only the server that never answers waits for the time limit, a short one; every other
        // refusal must come well before the usual limit, however busy the machine.
        const int usual = UpdateChecker::defaultTimeoutMilliseconds;
        QTest::newRow("plain HTTP")
            << "server" << TestServer::ok(feed) << true << usual << text("updates.failed.insecure");
        // The server answers properly over HTTPS; what has to be refused is the step down to HTTP,
        // before anything is fetched from there.
        QTest::newRow("redirected to plain HTTP")
            << "server"
            << QByteArray("HTTP/1.1 301 Moved\r\nLocation: http://localhost:1/releases.xml\r\n"
                          "Content-Length: 0\r\nConnection: close\r\n\r\n")
            << false << usual << text("updates.failed.redirected");
        // The header announces 50 × 1024 × 1024 = 52428800 bytes, but only 2 MiB follow. The
        // refusal has to name the size, not the connection ending early.
        QTest::newRow("50 MB") << "server"
                               << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n"
                                             "Connection: close\r\n\r\n") +
                                      QByteArray(2 * 1024 * 1024, 'x')
                               << false << usual << text("updates.failed.tooLarge");
        // An empty reason here means that the wording is not compared, only that there is one.
        QTest::newRow("a certificate nobody vouches for")
            << "stranger" << TestServer::ok(feed) << false << usual << QString();
        // An empty reply makes the server keep silent with the connection open, so only the
        // checker's time limit can end this check.
        QTest::newRow("never answering")
            << "server" << QByteArray() << false << 1500 << text("updates.failed.timeout");
        QTest::newRow("malformed") << "server" << TestServer::ok("<releases><release version=")
                                   << false << usual << text("updates.failed.malformed");
        QTest::newRow("server error")
            << "server" << TestServer::serverError() << false << usual << QString();
    }
    void whatTheCheckerRefuses() {
        QFETCH(QString, certificate);
        QFETCH(QByteArray, reply);
        QFETCH(bool, plainHttp);
        QFETCH(int, timeout);
        QFETCH(QString, reason);
        TestServer server(certificate);
        server.replies = {reply};
        QUrl url = server.url();
        // Host and port stay those of the running server; only the scheme changes, so the refusal
        // is due to that alone.
        if (plainHttp)
            url.setScheme("http");
        auto settings = store();
        UpdateChecker checker(url, "1.0", *settings);
        checker.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        checker.setTimeout(timeout);
        const auto result = check(checker);
        QVERIFY2(result, "the check never finished");
        QCOMPARE(result->kind, Kind::failed);
        QVERIFY(!result->reason.isEmpty());
        // Compared by its beginning, as details may follow the translated sentence.
        if (!reason.isEmpty())
            QVERIFY2(result->reason.startsWith(reason), qPrintable(result->reason));
        QCOMPARE(checker.lastCheck(), std::nullopt);
        if (plainHttp)
            QCOMPARE(server.connections, 0); // nothing was even asked
        QVERIFY(checker.canCheck());
    }

    void aRunningCheckHoldsOffAnother_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("answered") << false << Kind::newer;
        QTest::newRow("cancelled") << true << Kind::cancelled;
    }
    void aRunningCheckHoldsOffAnother() {
        QFETCH(bool, cancelled);
        QFETCH(Kind, kind);
        TestServer server;
        server.replies = {TestServer::ok(feed)};
        // Set before the check, so that its request is kept back and the check stays under way as
        // long as the test needs it.
        server.holding = true;
        auto settings = store();
        UpdateChecker checker(server.url(), "1.9", *settings);
        checker.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        // This one is made with false and the refused one below with true, so the flag that comes
        // with `finished` tells whose result it is.
        checker.check(false);
        // The server holds the request: the check runs, and no other can start.
        WAIT_COMPARE(server.requests, 1, 20000);
        QVERIFY(!checker.canCheck());
        checker.check(true);
        // The second call is dropped without a result of its own, so a caller must not wait for
        // one.
        QCOMPARE(finished.size(), 0);
        if (cancelled)
            checker.cancel();
        else
            server.release();
        WAIT_COMPARE(finished.size(), 1, 20000);
        QCOMPARE(finished.first().at(0).value<UpdateChecker::Result>().kind, kind);
        QCOMPARE(finished.first().at(1).toBool(),
                 false); // the first check's, not the refused one's
        // The refused check was not queued for later either: the server saw just the first
        // request.
        QCOMPARE(server.requests, 1);
        QVERIFY(checker.canCheck());
    }

    // Uses the schedule's default delays with noon as the present: a day after a success, an hour
    // after the first failure, then doubled with each further failure up to a day.
    void theNextCheckIsDue_data() {
        QTest::addColumn<QDateTime>("lastAttempt");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QDateTime>("due");
        const auto hours = [](int count) { return noon().addSecs(count * 3600); };
        QTest::newRow("never checked: now") << QDateTime() << 0 << noon();
        // Last attempt at -1 hour plus 24 gives 23 hours from now.
        QTest::newRow("a success, an hour ago") << hours(-1) << 0 << hours(23);
        // -48 + 24 = -24: the due time lies in the past and is returned as it is, not moved up to
        // now.
        QTest::newRow("a success, two days ago: overdue") << hours(-48) << 0 << hours(-24);
        QTest::newRow("a failure") << noon() << 1 << hours(1);
        QTest::newRow("two failures in a row") << noon() << 2 << hours(2);
        QTest::newRow("three") << noon() << 3 << hours(4);
        // Four doublings of one hour: 1, 2, 4, 8, 16.
        QTest::newRow("five") << noon() << 5 << hours(16);
        // A fifth doubling would give 32 hours, which the limit cuts to 24.
        QTest::newRow("six: a day at most") << noon() << 6 << hours(24);
        // Doubling a thousand times would overflow any integer, so the limit has to take hold on
        // the way and not at the end.
        QTest::newRow("a thousand") << noon() << 1000 << hours(24);
        // The last attempt seems to lie 30 days ahead. Counted from there the next check would be
        // 31 days off; an attempt in the future is taken as made now, so it is one day.
        QTest::newRow("the clock went back a month, after a success")
            << hours(30 * 24) << 0 << hours(24);
        // The same rule with a back-off: one hour from now, not two.
        QTest::newRow("the clock went back an hour, after a failure") << hours(1) << 1 << hours(1);
    }
    void theNextCheckIsDue() {
        QFETCH(QDateTime, lastAttempt);
        QFETCH(int, failures);
        QFETCH(QDateTime, due);
        // The table's column holds a plain QDateTime, so an invalid one is turned into "never
        // checked" here.
        const std::optional<QDateTime> last =
            lastAttempt.isValid() ? std::optional(lastAttempt) : std::nullopt;
        QCOMPARE(UpdateSchedule().nextCheck(last, failures, noon()), due);
    }

    void automaticChecksKeepTheirSchedule_data() {
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<QList<qint64>>("waits");
        const QByteArray ok = TestServer::ok(feed);
        const QByteArray error = TestServer::serverError();
        // The waits: from the start to the first check, then from each check's start to the next
        // one's (see shortSchedule).
        QTest::newRow("successes: a first delay, then an interval between checks")
            << QList<QByteArray>{ok} << QList<qint64>{shortFirstDelay, 2250};
        // The single reply serves every request, so each check fails. The third back-off would be
        // 3000 ms and is cut to 2400.
        QTest::newRow("failures: a back-off that doubles up to the longest")
            << QList<QByteArray>{error} << QList<qint64>{shortFirstDelay, 750, 1500, 2400};
        // Two failures lead to 750 and 1500, the success to the interval of 2250, and the failure
        // after it to 750 again, not 3000. The fifth check gets the last reply once more.
        QTest::newRow("a success ends the back-off")
            << QList<QByteArray>{error, error, ok, error}
            << QList<qint64>{shortFirstDelay, 750, 1500, 2250, 750};
    }
    void automaticChecksKeepTheirSchedule() {
        QFETCH(QList<QByteArray>, replies);
        QFETCH(QList<qint64>, waits);
        TestServer server;
        server.replies = replies;
        auto settings = store();
        UpdateChecker checker(server.url(), "1.10", *settings, shortSchedule());
        checker.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        Attempts attempts;
        // Watched before the start, so that even the first check is recorded.
        attempts.watch(checker);
        checker.start();
        for (qsizetype i = 0; i < waits.size(); ++i) {
            WAIT_VERIFY2(attempts.started.size() > i,
                         qPrintable(QStringLiteral("check %1 never came").arg(i + 1)),
                         int(waits[i] + later) + 10000);
            // The first check is measured from the recorder's making, just before start(). Later
            // ones count from the previous start, or from the previous end if that check ran past
            // the due time.
            const qint64 expected =
                i ? expectedAt(attempts.started[i - 1] + waits[i], attempts.ended[i - 1])
                  : waits[0];
            const auto wrong = wrongTime(i + 1, attempts.started[i], expected);
            QVERIFY2(!wrong, qPrintable(wrong.value_or(QString())));
            // The end is awaited before the next round, which needs it for its expected time.
            WAIT_COMPARE(attempts.ended.size(), i + 1, UpdateChecker::defaultTimeoutMilliseconds);
        }
        // Each check asked the server once, with the answers in the order planned.
        QCOMPARE(server.requests, waits.size());
    }

    void theScheduleOutlivesARestart_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("clockAheadDays");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<bool>("fromTheRestart");
        // The wait counts from the check before the restart, or from the restart itself.
        QTest::newRow("after a success: the interval")
            << TestServer::ok(feed) << 0 << qint64(2250) << false;
        QTest::newRow("after a failure: the back-off")
            << TestServer::serverError() << 0 << qint64(750) << false;
        QTest::newRow("after the clock went back a month: the interval from the restart")
            << TestServer::ok(feed) << 30 << qint64(2250) << true;
    }
    void theScheduleOutlivesARestart() {
        QFETCH(QByteArray, reply);
        QFETCH(int, clockAheadDays);
        QFETCH(qint64, wait);
        QFETCH(bool, fromTheRestart);
        TestServer server;
        server.replies = {reply};
        auto settings = store();
        // One recorder for both checkers: index 0 is the check before the restart, index 1 the one
        // after it.
        Attempts attempts;
        {
            // With its clock 30 days ahead, this checker stores an attempt that lies in the future
            // for the next one, which is how a clock set back looks. It is gone before the other
            // begins; only the settings connect them.
            UpdateChecker before(server.url(), "1.10", *settings,
                                 shortSchedule(std::chrono::hours(24 * clockAheadDays)));
            before.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
            attempts.watch(before);
            QVERIFY2(check(before), "the check before the restart never finished");
        }
        UpdateChecker after(server.url(), "1.10", *settings, shortSchedule());
        after.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        attempts.watch(after);
        const qint64 restartAt = attempts.now();
        after.start();
        WAIT_VERIFY2(attempts.started.size() == 2, "no check after the restart",
                     int(wait + later) + 10000);
        // When the stored due time has already passed at the restart, the check comes after the
        // first delay, counted from the restart. With the clock set back, the stored time is of no
        // use and the whole wait starts anew.
        const qint64 expected =
            fromTheRestart ? restartAt + wait : expectedAt(attempts.started[0] + wait, restartAt);
        const auto wrong = wrongTime(2, attempts.started[1], expected);
        QVERIFY2(!wrong, qPrintable(wrong.value_or(QString())));
    }

    void withoutAFeedNothingIsChecked() {
        auto settings = store();
        UpdateChecker checker(QUrl(), "1.0", *settings);
        QVERIFY(!checker.canCheck());
        QSignalSpy finished(&checker, &UpdateChecker::finished);
        checker.check(true);
        // Gives a result sent through the event loop the chance to arrive, so that the count of 0
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 0);
    }

    // Without a line the automatic checks are on. Once a value is there, only a clear yes keeps
    // them on, in capitals too; a word that means nothing counts as no.
    void theAutomaticChoiceIsReadLikeEveryStoredFlag_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("never chosen") << QByteArray() << true;
        QTest::newRow("no") << QByteArray("automaticChecks=no") << false;
        QTest::newRow("false") << QByteArray("automaticChecks=false") << false;
        QTest::newRow("zero") << QByteArray("automaticChecks=0") << false;
        QTest::newRow("a word that means nothing") << QByteArray("automaticChecks=maybe") << false;
        QTest::newRow("YES") << QByteArray("automaticChecks=YES") << true;
        QTest::newRow("one") << QByteArray("automaticChecks=1") << true;
    }
    void theAutomaticChoiceIsReadLikeEveryStoredFlag() {
        QFETCH(QByteArray, line);
        QFETCH(bool, automatic);
        // A settings file edited by hand.
        QFile file(dir_.filePath("edited.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For "never chosen" the line is empty, which leaves the group without the key.
        file.write("[updates]\n" + line + "\n");
        // Closing writes the text out before QSettings reads the file.
        file.close();
        QSettings settings(file.fileName(), QSettings::IniFormat);
        UpdateChecker checker(QUrl(), "1.0", settings);
        QCOMPARE(checker.automaticChecks(), automatic);
    }

    void updatesMirrorTheCheckerWithoutEcho() {
        TestServer server;
        server.replies = {TestServer::ok(feed)};
        auto settings = store();
        UpdateChecker checker(server.url(), "1.9", *settings);
        checker.setExtraCertificates({QSslCertificate(readData("ca.pem"))});
        fakes::FakeNotificationCenter center;
        Notifier notifier(center);
        notifier.setAuthorized(true);
        fakes::FakeUrlOpener opener;
        Updates updates(checker, notifier, opener);
        // Before start: nothing to check.
        QVERIFY(!updates.canCheck());
        QVERIFY(updates.automaticChecks());
        // Ignored, although the checker underneath could check: until start, Updates passes
        // nothing on.
        updates.checkNow();
        QCOMPARE(server.connections, 0);

        updates.start();
        QVERIFY(updates.canCheck());
        // Counts the changes at the checker itself: one for the choice made through Updates, a
        // second for the checker's own. A third would be the echo, Updates writing back what it
        // was just told.
        QSignalSpy writes(&checker, &UpdateChecker::automaticChecksChanged);
        updates.setAutomaticChecks(false);
        QCOMPARE(writes.size(), 1);
        QVERIFY(!checker.automaticChecks());
        // The checker's own change comes back: it is taken, not written back.
        QCoreApplication::processEvents();
        checker.setAutomaticChecks(true);
        WAIT_VERIFY(updates.automaticChecks(), 5000);
        QCOMPARE(writes.size(), 2);

        // A check found on its own: a notification whose click opens the release page. Asked for
        // at once, before the menus know that a check runs, nothing opens that would never get
        // the result.
        checker.check(false);
        updates.checkNow();
        QCOMPARE(updates.dialogs()->current(), nullptr);
        WAIT_COMPARE(center.delivered.size(), 1, 20000);
        QCOMPARE(center.delivered.first().first, text("updates.available.title").arg("1.10"));
        // Updates learns of the checker's state a little later than the checker, so the time of
        // the last check is waited for.
        WAIT_VERIFY(updates.lastCheck().has_value(), 5000);
        // One the user asked for: its windows.
        updates.checkNow();
        // A window is there at once, while the check still runs; the message box with the result
        // takes its place afterwards.
        QVERIFY(updates.dialogs()->current());
        WAIT_VERIFY(qobject_cast<QMessageBox*>(updates.dialogs()->current()), 20000);
        QCOMPARE(qobject_cast<QMessageBox*>(updates.dialogs()->current())->text(),
                 text("updates.available.title").arg("1.10"));
        updates.dialogs()->current()->close();
    }

    void textFromTheFeedShowsAsWritten_data() {
        // A whole result can be a column only because its type is declared as a metatype at the
        // top; the same goes for Kind elsewhere.
        QTest::addColumn<UpdateChecker::Result>("result");
        QTest::addColumn<QString>("written");
        const QString link = R"(<a href="https://elsewhere.example/">here</a>)";
        // The feed's parser would drop such a version, so the result is built by hand: the dialog
        // has to show text plainly on its own account, whatever came before it.
        Release markedUp;
        markedUp.version = link;
        QTest::newRow("a release's version")
            << UpdateChecker::Result{Kind::newer, markedUp, {}} << link;
        Release withNotes;
        withNotes.version = "2.0";
        withNotes.notes = "<b>Faster</b> typing, see " + link;
        QTest::newRow("its notes")
            << UpdateChecker::Result{Kind::newer, withNotes, {}} << withNotes.notes;
        const QString reason = "server replied: " + link;
        // A failed check carries no release, only the reason, part of which may be the server's
        // own words.
        QTest::newRow("why a check failed")
            << UpdateChecker::Result{Kind::failed, {}, reason} << reason;
    }
    void textFromTheFeedShowsAsWritten() {
        QFETCH(UpdateChecker::Result, result);
        QFETCH(QString, written);
        fakes::FakeUrlOpener opener;
        UpdateDialogs dialogs(opener);
        dialogs.showResult(result);
        QWidget* window = dialogs.current();
        QVERIFY(window);
        QVERIFY(showsAsWritten(window, written));
        // Closed so that no window of this row is left open when the next one runs.
        window->close();
    }

    void theProductPage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QUrl>("page");
        QTest::newRow("Spanish") << "es"
                                 << "https://velquin.example/"
                                 << QUrl("https://velquin.example/es/velquin");
        // An unsupported language leads to the English page, not to an address that does not
        // exist.
        QTest::newRow("a language Velquin does not speak")
            << "it"
            << "https://velquin.example/" << QUrl("https://velquin.example/en/velquin");
        // Without the slash put in, host and language would run together as "velquin.examplede".
        QTest::newRow("a base without its slash")
            << "de"
            << "https://velquin.example" << QUrl("https://velquin.example/de/velquin");
    }
    void theProductPage() {
        QFETCH(QString, language);
        QFETCH(QString, base);
        QFETCH(QUrl, page);
        QCOMPARE(Updates::productPageURL(language, base), page);
        QVERIFY(Updates::productPageURL().host().endsWith(".example"));
    }
};

QTEST_MAIN(UpdatesTest)
#include "UpdatesTest.moc"
