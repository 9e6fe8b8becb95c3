#include "freedesktop/PortalKeyboard.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <xkbcommon/xkbcommon.h>

namespace velquin {

namespace {

const QString& portalService = PortalRequests::service;
const QString& portalPath = PortalRequests::path;
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString clipboardInterface = QStringLiteral("org.freedesktop.portal.Clipboard");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

constexpr uint keyboardDevice = 1;
/// Keep the grant until the user revokes it.
constexpr uint persistUntilRevoked = 2;
/// XKB key codes of the keys pressed by name, the same on every evdev keyboard.
constexpr std::uint16_t enterCode = 36, tabCode = 23, leftShiftCode = 50;
/// The portal takes evdev codes, which XKB's count from 8.
constexpr int evdevOffset = 8;
/// Evdev codes of the modifier keys a user may still hold: Shift, Ctrl, Alt, AltGr and Super,
/// left and right.
constexpr int heldModifierCodes[] = {42, 54, 29, 97, 56, 100, 125, 126};
/// How long one key event may take to be answered.
constexpr int eventTimeoutMilliseconds = 5000;

} // namespace

PortalKeyboard::PortalKeyboard(QDBusConnection bus, QString restoreToken,
                               std::function<void(const QString&)> saveToken, LayoutKeys layout,
                               PortalRequests::Deadlines deadlines, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), restoreToken_(std::move(restoreToken)),
      saveToken_(std::move(saveToken)), layout_(std::move(layout)), deadlines_(deadlines),
      // A kept token is the desktop's word that the user consented.
      consent_(restoreToken_.isEmpty() ? SessionAccess::Consent::notAsked
                                       : SessionAccess::Consent::granted),
      requests_(bus_) {
    connect(&requests_, &PortalRequests::portalGone, this, &PortalKeyboard::portalGone);
}

PortalKeyboard::~PortalKeyboard() {
    interrupt();
    const QString session = session_;
    if (!session.isEmpty())
        bus_.call(QDBusMessage::createMethodCall(portalService, session, sessionInterface,
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
}

uint PortalKeyboard::offeredVersion(const QDBusConnection& bus) {
    return PortalRequests::version(bus, remoteDesktop);
}

std::uint32_t PortalKeyboard::keysym(char32_t character) {
    return xkb_utf32_to_keysym(character);
}

// The typer's side.

bool PortalKeyboard::begin() {
    std::unique_lock guard(lock_);
    if (session_.isEmpty()) {
        if (!opening_) {
            opening_ = true;
            QMetaObject::invokeMethod(this, &PortalKeyboard::open, Qt::QueuedConnection);
        }
        // Bounded by the requests' own deadlines: opening ends, one way or another, by then.
        const int longest = 3 * deadlines_.quick + deadlines_.interactive;
        settled_.wait_for(guard, std::chrono::milliseconds(longest),
                          [this] { return !opening_ || interrupted_; });
        if (session_.isEmpty())
            return false;
    }
    const bool fresh = std::exchange(fresh_, false);
    guard.unlock();
    if (fresh) {
        // The first key event of a new session is lost on some desktops: a Shift, which types
        // nothing, goes first.
        if (!notify("NotifyKeyboardKeycode", leftShiftCode - evdevOffset, true) ||
            !notify("NotifyKeyboardKeycode", leftShiftCode - evdevOffset, false))
            return false;
        stopping_.waitFor(settleMilliseconds / 1000.0);
    }
    // The keys of the shortcut that started the run may still be held: on Wayland Velquin cannot
    // see them, and a held Ctrl or Alt would turn each character into a command. The desktop
    // keeps one modifier state for the whole seat, so letting go of them here ends them for it.
    for (const int code : heldModifierCodes) {
        if (!notify("NotifyKeyboardKeycode", code, false))
            return false;
    }
    return true;
}

void PortalKeyboard::end() {
    // The session stays open for the next run.
}

bool PortalKeyboard::alive() {
    std::lock_guard guard(lock_);
    return !session_.isEmpty();
}

std::optional<std::uint16_t> PortalKeyboard::keyCode(NamedKey key) {
    switch (key) {
    case NamedKey::returnKey:
        return enterCode;
    case NamedKey::tab:
        return tabCode;
    case NamedKey::shift:
        return leftShiftCode;
    case NamedKey::levelThree:
        return layout_.levelThree ? layout_.levelThree() : std::nullopt;
    }
    return std::nullopt;
}

KeyInjector::Delivery PortalKeyboard::postKeys(const QList<KeyEvent>& events) {
    for (const KeyEvent& event : events) {
        if (!notify("NotifyKeyboardKeycode", event.keyCode - evdevOffset, event.press))
            return Delivery::failed;
    }
    return Delivery::sent;
}

KeyInjector::Delivery PortalKeyboard::postText(const QString& character, int& progress) {
    const QList<uint> points = character.toUcs4();
    for (; progress < points.size(); ++progress) {
        const std::uint32_t sym = keysym(points[progress]);
        if (sym == XKB_KEY_NoSymbol)
            continue;
        if (!notify("NotifyKeyboardKeysym", int(sym), true) ||
            !notify("NotifyKeyboardKeysym", int(sym), false))
            return Delivery::failed;
    }
    return Delivery::sent;
}

void PortalKeyboard::askConsent() {
    {
        std::lock_guard guard(lock_);
        if (!session_.isEmpty() || opening_)
            return;
        opening_ = true;
    }
    open();
}

QString PortalKeyboard::lacking(const QString& text) {
    return layout_.lacking ? layout_.lacking(text) : QString();
}

void PortalKeyboard::interrupt() {
    {
        std::lock_guard guard(lock_);
        interrupted_ = true;
    }
    settled_.notify_all();
    stopping_.interrupt();
}

bool PortalKeyboard::notify(const char* method, int code, bool pressed) {
    QString session;
    {
        std::lock_guard guard(lock_);
        session = session_;
    }
    if (session.isEmpty())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, remoteDesktop,
                                                       QString::fromLatin1(method));
    call << QVariant::fromValue(QDBusObjectPath(session)) << QVariantMap() << code
         << uint(pressed ? 1 : 0);
    // Waits for the answer: the next event goes only once this one was taken.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, eventTimeoutMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    std::lock_guard guard(lock_);
    if (session_ == session) {
        session_.clear(); // closed by the desktop, or gone with the portal: reopened next run
        QMetaObject::invokeMethod(
            this, [this, session] { forget(session); }, Qt::QueuedConnection);
    }
    return false;
}

// The main thread's side: opening the session, one request after another.

void PortalKeyboard::open() {
    // Asked without blocking: the portal may take its time, the main thread may not.
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(PortalRequests::versionQuery(remoteDesktop)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        version_ = reply.isError() ? 0 : reply.value().variant().toUInt();
        if (reply.isError())
            qCDebug(logPortal) << "no RemoteDesktop portal:" << reply.error().name();
        if (version_ == 0) {
            fail();
            return;
        }
        request(QStringLiteral("CreateSession"),
                {QVariantMap{{QStringLiteral("session_handle_token"), requests_.newToken()}}},
                Step::creating);
    });
}

void PortalKeyboard::request(const QString& method, const QVariantList& arguments, Step next) {
    step_ = next;
    // Start may wait for the user's answer in the desktop's dialog; the others show none.
    requests_.call(
        remoteDesktop, method, arguments,
        [this](uint response, const QVariantMap& results) { handleResponse(response, results); },
        next == Step::starting ? deadlines_.interactive : deadlines_.quick);
}

void PortalKeyboard::handleResponse(uint response, const QVariantMap& results) {
    if (response != 0) { // refused by the user (1) or failed (2)
        if (response == 1)
            consent_ = SessionAccess::Consent::refused;
        fail();
        return;
    }
    switch (step_) {
    case Step::creating: {
        pendingSession_ = results.value(QStringLiteral("session_handle")).toString();
        if (pendingSession_.isEmpty()) {
            fail();
            return;
        }
        bus_.connect(portalService, pendingSession_, sessionInterface, QStringLiteral("Closed"),
                     this, SLOT(handleClosed(QDBusMessage)));
        QVariantMap options{{QStringLiteral("types"), keyboardDevice}};
        if (version_ >= 2) {
            // Without the persist mode, a restore token given makes the desktop forget the grant.
            options.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
            if (!restoreToken_.isEmpty())
                options.insert(QStringLiteral("restore_token"), restoreToken_);
        }
        request(QStringLiteral("SelectDevices"),
                {QVariant::fromValue(QDBusObjectPath(pendingSession_)), options}, Step::selecting);
        break;
    }
    case Step::selecting: {
        if (!clipboardRequested_) {
            start();
            break;
        }
        // The clipboard is asked for before the session starts, so that the desktop asks for
        // both at once; a desktop that refuses it still types.
        QDBusMessage ask = QDBusMessage::createMethodCall(
            portalService, portalPath, clipboardInterface, QStringLiteral("RequestClipboard"));
        ask << QVariant::fromValue(QDBusObjectPath(pendingSession_)) << QVariantMap();
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            if (step_ == Step::selecting)
                start();
        });
        break;
    }
    case Step::starting: {
        if (!(results.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
            fail();
            return;
        }
        const QString token = results.value(QStringLiteral("restore_token")).toString();
        if (!token.isEmpty() && token != restoreToken_) {
            restoreToken_ = token;
            if (saveToken_)
                saveToken_(token);
        }
        step_ = Step::open;
        consent_ = SessionAccess::Consent::granted;
        clipboardEnabled_ = results.value(QStringLiteral("clipboard_enabled")).toBool();
        openSession_ = pendingSession_;
        {
            std::lock_guard guard(lock_);
            session_ = std::exchange(pendingSession_, QString());
            opening_ = false;
            fresh_ = true;
        }
        settled_.notify_all();
        emit sessionChanged(true);
        break;
    }
    case Step::idle:
    case Step::open:
        break;
    }
}

void PortalKeyboard::start() {
    request(QStringLiteral("Start"),
            {QVariant::fromValue(QDBusObjectPath(pendingSession_)), QString(), QVariantMap()},
            Step::starting);
}

void PortalKeyboard::handleClosed(const QDBusMessage& message) {
    // Only the session in use: a late word of an earlier one ends nothing.
    const QString closed = message.path();
    letGo(closed, false);
    if (closed != openSession_)
        return;
    {
        std::lock_guard guard(lock_);
        session_.clear();
    }
    openSession_.clear();
    clipboardEnabled_ = false;
    step_ = Step::idle;
    emit sessionChanged(false);
}

void PortalKeyboard::letGo(const QString& session, bool close) {
    if (session.isEmpty())
        return;
    bus_.disconnect(portalService, session, sessionInterface, QStringLiteral("Closed"), this,
                    SLOT(handleClosed(QDBusMessage)));
    if (close)
        bus_.call(QDBusMessage::createMethodCall(portalService, session, sessionInterface,
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
}

void PortalKeyboard::portalGone() {
    // What the old portal opened went with it; a new one knows nothing of it.
    letGo(std::exchange(openSession_, QString()), false);
    letGo(std::exchange(pendingSession_, QString()), false);
    clipboardEnabled_ = false;
    step_ = Step::idle;
    {
        std::lock_guard guard(lock_);
        session_.clear();
        opening_ = false;
    }
    settled_.notify_all();
    emit sessionChanged(false);
}

void PortalKeyboard::forget(const QString& session) {
    if (session != openSession_)
        return;
    // Given up on: closed, so that the next run's does not open beside it.
    letGo(std::exchange(openSession_, QString()), true);
    clipboardEnabled_ = false;
    step_ = Step::idle;
    emit sessionChanged(false);
}

void PortalKeyboard::fail() {
    // A session given up on is closed: it would stay open beside the next one.
    letGo(std::exchange(pendingSession_, QString()), true);
    step_ = Step::idle;
    {
        std::lock_guard guard(lock_);
        opening_ = false;
    }
    settled_.notify_all();
    emit sessionChanged(false);
}

} // namespace velquin
