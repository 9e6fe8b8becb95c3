/*
 * Serves the clipboard over D-Bus while a portal session is open and hands reads and writes to the
 * fallback otherwise. The session, the offered formats, the ownership flag and Velquin's own text
 * change on the main thread, as signals and `setString` come in. A read copies what it needs of
 * them into a job on the queue, where blocking is allowed, and its result is posted back to the
 * main thread. Writing takes two stages: `setString` announces formats only, and the text leaves
 * once the portal reports a transfer.
 */
#include "freedesktop/PortalClipboard.h"

#include "freedesktop/PortalKeyboard.h"
#include "freedesktop/PortalRequests.h"
#include "history/ClipboardTransfer.h"
#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace velquin {

namespace {

const QString clipboardInterface = QStringLiteral("org.freedesktop.portal.Clipboard");

/// The strings a portal's value holds, however deep: GNOME sends the formats of a change as an
/// array inside one more level.
QStringList strings(const QVariant& value) {
    // Each wrapper is peeled off by recursion, so the depth at which the portal puts the list does
    // not matter.
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return strings(value.value<QDBusVariant>().variant());
    // Already decoded values end the recursion: a string list stays as it is, a lone string
    // becomes a list of one, and a missing option gives an empty list.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return value.toStringList();
    const QDBusArgument argument = value.value<QDBusArgument>();
    QStringList found;
    switch (argument.currentType()) {
    case QDBusArgument::ArrayType:
        argument.beginArray();
        while (!argument.atEnd()) {
            if (argument.currentType() == QDBusArgument::BasicType)
                found << qdbus_cast<QString>(argument);
            else
                found << strings(QVariant::fromValue(argument.asVariant()));
        }
        argument.endArray();
        break;
    // A structure around the array ["text/plain", "text/html"] comes through here: its one member
    // goes back through this function, and both names are appended to `found`.
    case QDBusArgument::StructureType:
        argument.beginStructure();
        while (!argument.atEnd())
            found << strings(argument.asVariant());
        argument.endStructure();
        break;
    case QDBusArgument::VariantType:
        found << strings(argument.asVariant());
        break;
    // Other shapes, such as a map, hold no formats here and add nothing.
    default:
        break;
    }
    return found;
}

// Qt leaves a dictionary among a message's arguments undecoded as a QDBusArgument, which `toMap`
// alone would turn into an empty map.
QVariantMap dictionary(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

/// The bytes the owner gives in `mimeType`, up to `limit`; none when it could not be read.
std::optional<QByteArray> selectionRead(QDBusConnection& bus, const QString& session,
                                        const QString& mimeType, qsizetype limit,
                                        const QDeadlineTimer& deadline, int wake, bool* overLimit) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalRequests::service, PortalRequests::path,
                                       clipboardInterface, QStringLiteral("SelectionRead"));
    call << QVariant::fromValue(QDBusObjectPath(session)) << mimeType;
    // The call and the reading of the pipe share one deadline: with 2000 of 3000 ms gone, the call
    // may wait 1000. An expired one returns before anything is sent.
    const qint64 left = deadline.remainingTime();
    if (left == 0)
        return std::nullopt;
    const QDBusMessage reply = bus.call(call, QDBus::Block, int(left));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCDebug(logPortal) << "Clipboard.SelectionRead refused:" << reply.errorName();
        return std::nullopt;
    }
    const auto pipe = reply.arguments().first().value<QDBusUnixFileDescriptor>();
    if (!pipe.isValid())
        return std::nullopt;
    // The message keeps its own descriptor, closed with it.
    const int fd = fcntl(pipe.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    return ClipboardTransfer::readAll(fd, limit, deadline, wake, overLimit);
}

} // namespace

PortalClipboard::PortalClipboard(QDBusConnection bus, PortalKeyboard& keyboard,
                                 std::unique_ptr<Clipboard> fallback, int readDeadline,
                                 QObject* parent)
    : Clipboard(parent), bus_(std::move(bus)), keyboard_(keyboard), fallback_(std::move(fallback)),
      readDeadline_(readDeadline), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // The fallback's changes are passed on only while it serves; during a session they would
    // announce content that a read does not return.
    connect(fallback_.get(), &Clipboard::changed, this, [this] {
        if (!active())
            emit changed();
    });
    connect(&keyboard_, &PortalKeyboard::sessionChanged, this, &PortalClipboard::follow);
    // Both signals are received for any session, so the handlers compare the session path
    // themselves.
    bus_.connect(PortalRequests::service, PortalRequests::path, clipboardInterface,
                 QStringLiteral("SelectionOwnerChanged"), this,
                 SLOT(handleOwnerChanged(QDBusMessage)));
    bus_.connect(PortalRequests::service, PortalRequests::path, clipboardInterface,
                 QStringLiteral("SelectionTransfer"), this, SLOT(handleTransfer(QDBusMessage)));
    // Picks up a session that opened before the connection above was made; without one, nothing
    // changes and no signal goes out.
    follow();
}

PortalClipboard::~PortalClipboard() {
    if (wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }
    // The reads end at once, and the queue's thread with them, before the descriptor goes.
    queue_.reset();
    // Jobs hold this descriptor as a plain number. Closed earlier, the number could be reused for
    // another file while a read still waited on it.
    if (wake_ >= 0)
        ::close(wake_);
}

bool PortalClipboard::offeredBy(const QDBusConnection& bus) {
    return PortalRequests::version(bus, clipboardInterface) > 0;
}

// Runs when the keyboard's session opens or closes. What was known belongs to the old session, so
// all of it is dropped, and the raised count voids reads under way.
void PortalClipboard::follow() {
    const QString session = keyboard_.clipboardSession();
    if (session == session_)
        return;
    session_ = session;
    // Unset differs from empty: unset sends reads to the fallback, while an empty list means an
    // owner that offers no formats.
    types_.reset();
    ownerIsVelquin_ = false;
    ownText_.clear();
    ++*changes_;
    emit changed();
}

void PortalClipboard::handleOwnerChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || session_.isEmpty() ||
        arguments[0].value<QDBusObjectPath>().path() != session_)
        return;
    const QVariantMap options = dictionary(arguments[1]);
    types_ = strings(options.value(QStringLiteral("mime_types")));
    ownerIsVelquin_ = options.value(QStringLiteral("session_is_owner")).toBool();
    // When Velquin is still the owner the text stays, since later reads and transfers are served
    // from it.
    if (!ownerIsVelquin_)
        ownText_.clear();
    ++*changes_;
    emit changed();
}

void PortalClipboard::read(const QStringList& dataTypes, qsizetype maximumTextLength,
                           Reading done) {
    // Until the desktop has told of an owner on this session, the fallback knows better.
    if (!active() || !types_) {
        fallback_->read(dataTypes, maximumTextLength, std::move(done));
        return;
    }
    // Velquin's own text is answered from memory, without a portal call. It is still queued, so
    // `done` does not run before `read` has returned.
    if (ownerIsVelquin_) {
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done),
             content = ClipboardTransfer::ownCopy(QString::fromUtf8(ownText_), maximumTextLength)] {
                done(content);
            },
            Qt::QueuedConnection);
        return;
    }
    // Taken before the job is queued, so that a change during the wait counts too: with 4 seen
    // here and 5 after the read, the content is dropped.
    const quint64 seen = changes_->load();
    queue_->submit([this, bus = bus_, session = session_, types = *types_, dataTypes,
                    maximumTextLength, changes = changes_, seen, deadline = readDeadline_,
                    wake = wake_, done = std::move(done)]() mutable {
        // The time starts when the job runs, so waiting behind other jobs uses none of it. All
        // formats tried in this read share it.
        const QDeadlineTimer timer(deadline);
        std::optional<ClipboardContent> content = ClipboardTransfer::readOffer(
            types, dataTypes, maximumTextLength, timer,
            [&](const QString& type, qsizetype limit, bool* overLimit) {
                return selectionRead(bus, session, type, limit, timer, wake, overLimit);
            });
        // A read during which the clipboard changed gives nothing: the change is told
        // separately.
        if (changes->load() != seen)
            content.reset();
        // Bound to this object, so that `done` runs on its thread and is dropped if the object
        // goes first.
        QMetaObject::invokeMethod(
            this, [done = std::move(done), content] { done(content); }, Qt::QueuedConnection);
    });
}

void PortalClipboard::setString(const QString& text) {
    if (!active()) {
        fallback_->setString(text);
        return;
    }
    // The state is set without waiting for the portal, so a read right after this returns the new
    // text, even if no owner was reported on this session yet.
    ownText_ = text.toUtf8();
    ownerIsVelquin_ = true;
    types_ = QStringList();
    for (const QByteArray& type : ClipboardTransfer::textTypes())
        *types_ << QString::fromLatin1(type);
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalRequests::service, PortalRequests::path,
                                       clipboardInterface, QStringLiteral("SetSelection"));
    call << QVariant::fromValue(QDBusObjectPath(session_))
         << QVariantMap{{QStringLiteral("mime_types"), *types_}};
    bus_.call(call, QDBus::NoBlock);
}

void PortalClipboard::handleTransfer(const QDBusMessage& message) {
    // Another application pastes what Velquin put on the clipboard.
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || session_.isEmpty() ||
        arguments[0].value<QDBusObjectPath>().path() != session_)
        return;
    const uint serial = arguments[2].toUInt();
    const QString session = session_;
    // Copied now: a later `setString` does not alter a transfer already begun.
    const QByteArray bytes = ownText_;
    const bool owned = ownerIsVelquin_;
    // Tells the portal how the transfer with this serial ended. It captures copies only, as it may
    // run on the main thread or on the queue's.
    auto finish = [bus = bus_, session, serial](bool success) mutable {
        QDBusMessage done = QDBusMessage::createMethodCall(PortalRequests::service,
                                                           PortalRequests::path, clipboardInterface,
                                                           QStringLiteral("SelectionWriteDone"));
        done << QVariant::fromValue(QDBusObjectPath(session)) << serial << success;
        bus.call(done, QDBus::NoBlock);
    };
    // The text is no longer Velquin's to give; the transfer is answered as failed rather than left
    // open.
    if (!owned) {
        finish(false);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalRequests::service, PortalRequests::path,
                                       clipboardInterface, QStringLiteral("SelectionWrite"));
    call << QVariant::fromValue(QDBusObjectPath(session)) << serial;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, bytes, finish]() mutable {
                watcher->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
                // The reply closes its own descriptor when it goes, so the job gets a duplicate
                // that outlives it; -1 stands for both a refused call and a failed duplication.
                const int fd = reply.isError() || !reply.value().isValid()
                                   ? -1
                                   : fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
                if (fd < 0) {
                    qCDebug(logPortal)
                        << "Clipboard.SelectionWrite refused:" << reply.error().name();
                    finish(false);
                    return;
                }
                // Written off the main thread: the reader may take its time.
                queue_->submit([fd, bytes, finish, deadline = readDeadline_]() mutable {
                    finish(ClipboardTransfer::writeAll(fd, bytes, QDeadlineTimer(deadline)));
                });
            });
}

} // namespace velquin
