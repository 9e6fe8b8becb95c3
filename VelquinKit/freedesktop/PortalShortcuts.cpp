/*
 * Keeps the desktop's list of global shortcuts in step with the registrations in wanted_, over one
 * portal session. Registering only records the wish and queues settle(), which starts a round of
 * portal calls, each made from the previous one's answer: CreateSession if there is no session,
 * then ListShortcuts, then BindShortcuts if a wanted id is missing. settled() ends the round, and
 * starts another if registrations came meanwhile. settling_ keeps rounds from overlapping; between
 * them, the portal's signals report changes through the same showBound(). Presses arrive
 * separately, in handleActivated().
 */
#include "freedesktop/PortalShortcuts.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>

namespace velquin {

// Id first, then properties: the fields have no names on the bus, so this order must match the
// reader below.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString globalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString shortcutsKey = QStringLiteral("shortcuts");

// The static's initializer runs once, however many instances are made. Without it Qt D-Bus could
// neither send the list in bind() nor deliver the one handleChanged() takes.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        return true;
    }();
    (void)registered;
}

/// The ids in a portal's list of shortcuts.
QSet<QString> idsIn(const QVariant& list) {
    // An answer without the list casts to an empty one, so the result is an empty set.
    QSet<QString> ids;
    for (const PortalShortcut& shortcut : qdbus_cast<QList<PortalShortcut>>(list))
        ids.insert(shortcut.id);
    return ids;
}

} // namespace

// `describe` is called at each registration and must not be empty.
PortalShortcuts::PortalShortcuts(QDBusConnection bus, std::function<Action(HotkeyId)> describe,
                                 QObject* parent)
    : QObject(parent), requests_(std::move(bus)), describe_(std::move(describe)) {
    registerTypes();
    connect(&requests_, &PortalRequests::portalGone, this, &PortalShortcuts::portalGone);
    connect(&requests_, &PortalRequests::portalCame, this, [this] {
        // Asked of the new portal, which lists those the desktop kept and asks the user for
        // none of them.
        if (!wanted_.isEmpty())
            scheduleSettle();
    });
}

void PortalShortcuts::portalGone() {
    // Its session went with it; the keys have none now.
    listen(false);
    // Cleared only after listen(false), which needs the session's path to disconnect from its
    // Closed signal. During a round the handler is told nothing here; settled() does that at the
    // round's end.
    session_.clear();
    if (!settling_)
        showBound({});
}

PortalShortcuts::~PortalShortcuts() {
    requests_.abandon();
    if (!session_.isEmpty())
        requests_.bus().call(QDBusMessage::createMethodCall(PortalRequests::service, session_,
                                                            sessionInterface,
                                                            QStringLiteral("Close")),
                             QDBus::NoBlock);
}

uint PortalShortcuts::offeredVersion(const QDBusConnection& bus) {
    return PortalRequests::version(bus, globalShortcuts);
}

void PortalShortcuts::registerApplication(const QDBusConnection& bus, const QString& appId) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalRequests::service, PortalRequests::path,
        QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    call << appId << QVariantMap();
    if (!bus.isConnected())
        return;
    // Not waited for; a refusal is only logged (a portal before 1.19 has no registry, Qt 6.11
    // registers the id itself). The watcher goes with the application where no answer comes.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    // deleteLater() takes effect once control is back in the event loop, so the watcher can still
    // be read after it.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher] {
        watcher->deleteLater();
        if (watcher->isError())
            qCDebug(logPortal) << "the portal's registry refused the application id:"
                               << watcher->error().name() << watcher->error().message();
    });
}

// Modifiers come in a fixed order whatever the order of their bits, and the key last in lower
// case: super and shift with K give "SHIFT+LOGO+k". Without modifiers the key stands alone.
QString PortalShortcuts::trigger(const Hotkey& hotkey) {
    QStringList parts;
    if (hotkey.modifiers & Modifier::control)
        parts << QStringLiteral("CTRL");
    if (hotkey.modifiers & Modifier::alt)
        parts << QStringLiteral("ALT");
    if (hotkey.modifiers & Modifier::shift)
        parts << QStringLiteral("SHIFT");
    if (hotkey.modifiers & Modifier::super)
        parts << QStringLiteral("LOGO");
    parts << QString::fromUcs4(&hotkey.key, 1).toLower();
    return parts.join(QLatin1Char('+'));
}

void PortalShortcuts::setHandler(std::function<bool(HotkeyId)> handler) {
    handler_ = std::move(handler);
}

// To be set before the first answer: showBound() notes a state as told even with no handler, and
// does not repeat it to one set later.
void PortalShortcuts::setBoundHandler(std::function<void(HotkeyId, bool)> bound) {
    bound_ = std::move(bound);
}

// Numbers start at 1, as last_ is raised before use. The description is fetched once and kept, so
// later rounds send the same text.
HotkeyService::Registration PortalShortcuts::registerHotkey(const Hotkey& hotkey, HotkeyId id) {
    wanted_.insert(++last_, {hotkey, id, describe_(id)});
    scheduleSettle();
    return last_;
}

void PortalShortcuts::unregisterHotkey(Registration registration) {
    // The desktop keeps the shortcut; its presses are no longer Velquin's concern.
    wanted_.remove(registration);
    // Dropped with the registration, so told_ holds no entry without a counterpart in wanted_.
    told_.remove(registration);
}

void PortalShortcuts::scheduleSettle() {
    // Set even while a round runs, since settled() looks at it to start the next one.
    pending_ = true;
    // Registrations made together are asked for together, once the caller is done.
    if (!settling_ && !queued_) {
        // Three registrations in a row queue one settle(): the first sets queued_, and the other
        // two find it set.
        queued_ = true;
        QMetaObject::invokeMethod(this, &PortalShortcuts::settle, Qt::QueuedConnection);
    }
}

void PortalShortcuts::settle() {
    queued_ = false;
    if (settling_ || !pending_)
        return;
    // Cleared before anything is asked, so that a registration made during the round sets it again
    // and is not lost.
    pending_ = false;
    settling_ = true;
    if (!session_.isEmpty()) {
        list();
        return;
    }
    const QVariantMap options{{QStringLiteral("session_handle_token"), requests_.newToken()}};
    requests_.call(
        globalShortcuts, QStringLiteral("CreateSession"), {options},
        [this](uint response, const QVariantMap& results) {
            // Response 0 is the portal's success. A failure and a missing handle both end as an
            // empty session_, which means "no session" throughout.
            session_ = response == 0 ? results.value(QStringLiteral("session_handle")).toString()
                                     : QString();
            if (session_.isEmpty()) {
                // Every registration is told it has no keys. No new attempt follows until
                // something is registered or a portal comes, unless registrations are already
                // pending.
                settled({});
                return;
            }
            // Only possible now: the Closed signal is matched on the session's own path.
            listen(true);
            list();
        },
        PortalRequests::Deadlines().quick);
}

void PortalShortcuts::list() {
    requests_.call(
        globalShortcuts, QStringLiteral("ListShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap()},
        [this](uint response, const QVariantMap& results) {
            // A failed listing counts as an empty one, so any wanted shortcut then leads to
            // bind().
            const QSet<QString> listed =
                response == 0 ? idsIn(results.value(shortcutsKey)) : QSet<QString>();
            for (const Wanted& wanted : std::as_const(wanted_)) {
                // One missing id is enough: with a and b listed and a, b and c wanted, bind()
                // sends all three. wanted_ is read when the answer comes, so registrations made
                // while waiting count too.
                if (!listed.contains(wanted.action.id)) {
                    bind();
                    return;
                }
            }
            // All kept already: asking again would open the desktop's dialog.
            settled(listed);
        },
        PortalRequests::Deadlines().quick);
}

void PortalShortcuts::bind() {
    QList<PortalShortcut> shortcuts;
    for (const Wanted& wanted : std::as_const(wanted_))
        shortcuts << PortalShortcut{
            wanted.action.id,
            {{QStringLiteral("description"), wanted.action.description},
             {QStringLiteral("preferred_trigger"), trigger(wanted.hotkey)}}};
    // The interactive deadline leaves the user time to answer the desktop's dialog, unlike the
    // quick one of the calls before.
    requests_.call(
        globalShortcuts, QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(),
         QVariantMap()},
        [this](uint, const QVariantMap& results) {
            // What the desktop lists is bound, whatever its response code says.
            settled(idsIn(results.value(shortcutsKey)));
        },
        PortalRequests::Deadlines().interactive);
}

// Takes `bound` as the complete new state and tells the handler only of differences. If a and b
// were told true and `bound` is {a}, only b is reported, as false. A registration not told yet is
// reported either way.
void PortalShortcuts::showBound(const QSet<QString>& bound) {
    boundIds_ = bound;
    for (auto it = wanted_.cbegin(); it != wanted_.cend(); ++it) {
        const bool has = bound.contains(it->action.id);
        const auto told = told_.constFind(it.key());
        if (told != told_.cend() && *told == has)
            continue;
        told_.insert(it.key(), has);
        if (bound_)
            bound_(it->id, has);
    }
}

// settling_ is cleared first because scheduleSettle() queues nothing while it is set. A
// registration made during the round may be told false here and true after the next round.
void PortalShortcuts::settled(const QSet<QString>& bound) {
    settling_ = false;
    showBound(bound);
    if (pending_)
        scheduleSettle();
}

// Connects or disconnects the same three signals. Both directions must use identical arguments, or
// a disconnect would not find its connection; so session_ has to be set before listen(true) and
// still be set at listen(false).
void PortalShortcuts::listen(bool on) {
    QDBusConnection& bus = requests_.bus();
    const auto wire = [&](const QString& path, const QString& interface, const QString& name,
                          const char* slot) {
        if (on)
            bus.connect(PortalRequests::service, path, interface, name, this, slot);
        else
            bus.disconnect(PortalRequests::service, path, interface, name, this, slot);
    };
    wire(PortalRequests::path, globalShortcuts, QStringLiteral("Activated"),
         SLOT(handleActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    wire(PortalRequests::path, globalShortcuts, QStringLiteral("ShortcutsChanged"),
         SLOT(handleChanged(QDBusObjectPath, QList<velquin::PortalShortcut>)));
    wire(session_, sessionInterface, QStringLiteral("Closed"), SLOT(handleClosed()));
}

void PortalShortcuts::handleActivated(const QDBusObjectPath& session, const QString& shortcut,
                                      qulonglong, const QVariantMap&) {
    // The signal comes from the portal's common path, so the session argument is what ties it to
    // this object.
    if (session.path() != session_ || !handler_)
        return;
    for (const Wanted& wanted : std::as_const(wanted_)) {
        // The id must be both wanted and bound: an unregistered shortcut stays in the desktop's
        // list but no longer matches here. Where two registrations share an id, the earlier one
        // gets the press. The handler's result is not used.
        if (wanted.action.id == shortcut && boundIds_.contains(shortcut)) {
            handler_(wanted.id);
            return;
        }
    }
}

void PortalShortcuts::handleChanged(const QDBusObjectPath& session,
                                    const QList<velquin::PortalShortcut>& shortcuts) {
    // During a round the signal is ignored, as the round's own answer sets the state. Otherwise
    // its list replaces the former one entirely, and an id absent from it loses its keys.
    if (session.path() != session_ || settling_)
        return;
    QSet<QString> bound;
    for (const PortalShortcut& shortcut : shortcuts)
        bound.insert(shortcut.id);
    showBound(bound);
}

// The registrations stay in wanted_, but nothing is asked here; the next round, finding session_
// empty, creates a new session and covers them again.
void PortalShortcuts::handleClosed() {
    listen(false);
    session_.clear();
    if (!settling_)
        showBound({});
}

} // namespace velquin
