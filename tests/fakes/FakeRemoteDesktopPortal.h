#pragma once

// The desktop portal's RemoteDesktop interface on the test's private session bus, on a connection
// of its own: it opens keyboard sessions as a desktop does (each request answered by a Response
// signal on the request's path), records what it was asked, and answers each key event a moment
// later, noting whether a new one came before the last one was answered. With `withClipboard`, it
// offers the Clipboard interface on the same sessions, as GNOME 48 does.

#include "PortalRequestAnswers.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <thread>
#include <unistd.h>

namespace velquin::fakes {

class FakeRemoteDesktopPortal;

/// The Clipboard interface of the fake portal: another application's copies are told as the
/// desktop tells them, and read from pipes the test fills.
class FakeClipboardPortal : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Clipboard")
    Q_PROPERTY(uint version READ version)
public:
    explicit FakeClipboardPortal(QObject* portal) : QDBusAbstractAdaptor(portal) {}
    uint version() const { return 1; }

    /// What the owner gives in each format; a format missing here is offered but never written
    /// (the owner hangs).
    QHash<QString, QByteArray> content;
    /// Formats whose content is written only at `release`.
    QStringList heldBack;
    QStringList requestedFor;
    QStringList reads;
    QList<QVariantMap> selections;
    /// Serial → whether the write ended well, as Velquin said.
    QHash<uint, bool> writesDone;
    /// The write ends of the pipes whose owner hangs, closed when the test ends.
    QList<int> hanging;
    ~FakeClipboardPortal() override {
        for (int fd : hanging)
            ::close(fd);
    }

public slots:
    void RequestClipboard(const QDBusObjectPath& session, const QVariantMap&) {
        requestedFor << session.path();
    }
    QDBusUnixFileDescriptor SelectionRead(const QDBusObjectPath&, const QString& mimeType) {
        reads << mimeType;
        int ends[2];
        if (pipe(ends) != 0)
            return {};
        if (heldBack.contains(mimeType)) {
            held << qMakePair(ends[1], mimeType);
        } else if (content.contains(mimeType)) {
            const QByteArray bytes = content.value(mimeType);
            // Written from a thread of its own: the pipe holds only so much.
            std::thread([fd = ends[1], bytes] {
                qsizetype done = 0;
                while (done < bytes.size()) {
                    const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
                    if (n <= 0)
                        break;
                    done += n;
                }
                ::close(fd);
            }).detach();
        } else {
            hanging << ends[1];
        }
        QDBusUnixFileDescriptor read(ends[0]);
        ::close(ends[0]);
        return read;
    }
    void SetSelection(const QDBusObjectPath&, const QVariantMap& options) { selections << options; }
    QDBusUnixFileDescriptor SelectionWrite(const QDBusObjectPath&, uint serial) {
        int ends[2];
        if (pipe(ends) != 0)
            return {};
        writeEnds.insert(serial, ends[0]);
        QDBusUnixFileDescriptor write(ends[1]);
        ::close(ends[1]);
        return write;
    }
    void SelectionWriteDone(const QDBusObjectPath&, uint serial, bool success) {
        writesDone.insert(serial, success);
    }

public:
    /// Writes what was held back, and ends those pipes.
    void release() {
        for (const auto& [fd, mimeType] : std::exchange(held, {})) {
            const QByteArray bytes = content.value(mimeType);
            [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), bytes.size());
            ::close(fd);
        }
    }
    /// The read ends of the pipes Velquin writes a paste into, by serial.
    QHash<uint, int> writeEnds;

private:
    QList<QPair<int, QString>> held;
};

/// A session object of the portal's, which takes Close.
class FakePortalSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    explicit FakePortalSession(QStringList& closedBy, QObject* parent)
        : QObject(parent), closedBy_(closedBy) {}
public slots:
    void Close(const QDBusMessage& message) { closedBy_ << message.path(); }

private:
    QStringList& closedBy_;
};

class FakeRemoteDesktopPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
    Q_PROPERTY(uint version READ version)
public:
    struct Event {
        bool keysym = false; ///< else an evdev key code
        int code = 0;
        bool pressed = false;
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit FakeRemoteDesktopPortal(uint version = 2, bool withClipboard = false)
        : clipboard(withClipboard ? new FakeClipboardPortal(this) : nullptr),
          connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                    QStringLiteral("fake-remote-desktop"))),
          version_(version) {}
    ~FakeRemoteDesktopPortal() override {
        connection_.unregisterService("org.freedesktop.portal.Desktop");
        connection_.unregisterObject("/org/freedesktop/portal/desktop");
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-remote-desktop"));
    }
    bool start() {
        return connection_.registerObject("/org/freedesktop/portal/desktop", this,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllProperties |
                                              QDBusConnection::ExportAdaptors) &&
               connection_.registerService("org.freedesktop.portal.Desktop");
    }
    uint version() const { return version_; }

    /// The desktop ends the session (the user revoked it, or logged out), or tells again, late,
    /// that an earlier one ended.
    void closeSession(const QString& session = {}) {
        const QString closing = session.isEmpty() ? session_ : session;
        closed_ << closing;
        connection_.send(
            QDBusMessage::createSignal(closing, "org.freedesktop.portal.Session", "Closed")
            << QVariantMap());
    }
    /// The sessions Velquin closed itself.
    QStringList closedByVelquin;
    /// Whether Start is ever answered (else the request stays open for good, as a portal's
    /// that hangs).
    bool answersStart = true;

    /// Another application copied: the desktop tells the session's clients what it offers.
    void ownerChanged(const QStringList& types, bool sessionIsOwner = false) {
        // GNOME sends the formats inside one more level.
        QDBusArgument nested;
        nested.beginStructure();
        nested << types;
        nested.endStructure();
        connection_.send(QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                    "org.freedesktop.portal.Clipboard",
                                                    "SelectionOwnerChanged")
                         << QVariant::fromValue(QDBusObjectPath(session_))
                         << QVariantMap{{"mime_types", QVariant::fromValue(nested)},
                                        {"session_is_owner", sessionIsOwner}});
    }
    /// Another application pastes what the session put on the clipboard.
    void transfer(const QString& mimeType, uint serial) {
        connection_.send(QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                    "org.freedesktop.portal.Clipboard",
                                                    "SelectionTransfer")
                         << QVariant::fromValue(QDBusObjectPath(session_)) << mimeType << serial);
    }
    QString session() const { return session_; }

    /// The response Start gives: 0 granted, 1 refused by the user.
    uint startResponse = 0;
    /// Whether the desktop gives the clipboard when asked (the user left the dialog's switch on).
    bool grantClipboard = true;
    /// The sessions that had asked for the clipboard when they started.
    int startsWithClipboard = 0;
    int sessionsCreated = 0;
    QList<QVariantMap> selectOptions;
    QList<Event> events;
    /// Key events that came while an earlier one was still unanswered.
    int overlapping = 0;

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        ++sessionsCreated;
        session_ =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(portalSender(message), options.value("session_handle_token").toString());
        connection_.registerObject(session_, new FakePortalSession(closedByVelquin, this),
                                   QDBusConnection::ExportAllSlots);
        return respond(message, options, 0, {{"session_handle", session_}});
    }
    QDBusObjectPath SelectDevices(const QDBusObjectPath&, const QVariantMap& options,
                                  const QDBusMessage& message) {
        selectOptions << options;
        return respond(message, options, 0, {});
    }
    QDBusObjectPath Start(const QDBusObjectPath&, const QString&, const QVariantMap& options,
                          const QDBusMessage& message) {
        QVariantMap results{{"devices", uint(1)}};
        if (clipboard && clipboard->requestedFor.contains(session_)) {
            ++startsWithClipboard;
            results.insert("clipboard_enabled", grantClipboard);
        }
        if (version_ >= 2 && selectOptions.last().value("persist_mode").toUInt() == 2)
            results.insert("restore_token", QStringLiteral("token-%1").arg(sessionsCreated));
        if (!answersStart)
            return QDBusObjectPath(
                QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                    .arg(portalSender(message), options.value("handle_token").toString()));
        return respond(message, options, startResponse, results);
    }
    void NotifyKeyboardKeysym(const QDBusObjectPath& session, const QVariantMap&, int keysym,
                              uint state, const QDBusMessage& message) {
        key(session, {true, keysym, state == 1}, message);
    }
    void NotifyKeyboardKeycode(const QDBusObjectPath& session, const QVariantMap&, int keycode,
                               uint state, const QDBusMessage& message) {
        key(session, {false, keycode, state == 1}, message);
    }

public:
    FakeClipboardPortal* const clipboard;

private:
    QDBusObjectPath respond(const QDBusMessage& message, const QVariantMap& options, uint response,
                            const QVariantMap& results) {
        return answerRequest(connection_, this, message, options, response, results);
    }

    void key(const QDBusObjectPath& session, const Event& event, const QDBusMessage& message) {
        if (session.path() != session_ || closed_.contains(session.path())) {
            connection_.send(message.createErrorReply(QDBusError::AccessDenied, "No such session"));
            return;
        }
        if (unanswered_ > 0)
            ++overlapping;
        ++unanswered_;
        events << event;
        message.setDelayedReply(true);
        QTimer::singleShot(2, this, [this, message] {
            --unanswered_;
            connection_.send(message.createReply());
        });
    }

    QDBusConnection connection_;
    uint version_;
    QString session_;
    QStringList closed_;
    int unanswered_ = 0;
};

} // namespace velquin::fakes
