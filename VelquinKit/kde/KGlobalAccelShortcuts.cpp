#include "kde/KGlobalAccelShortcuts.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QKeySequence>

namespace velquin {

namespace {

const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString servicePath = QStringLiteral("/kglobalaccel");
const QString serviceInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");

/// The service's answer comes from the compositor at once; past this, it is not there.
constexpr int timeoutMilliseconds = 2000;

// setShortcut's flags.
constexpr uint setPresent = 2; ///< the action exists now: its keys are grabbed
constexpr uint isDefault = 1;  ///< the keys given are the action's default ones

} // namespace

KGlobalAccelShortcuts::KGlobalAccelShortcuts(QDBusConnection bus, QString component,
                                             QString friendlyName,
                                             std::function<Action(HotkeyId)> describe,
                                             QObject* parent)
    : QObject(parent), bus_(std::move(bus)), component_(std::move(component)),
      friendlyName_(std::move(friendlyName)), describe_(std::move(describe)) {}

bool KGlobalAccelShortcuts::offeredBy(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface()->isServiceRegistered(service).value();
}

int KGlobalAccelShortcuts::keyCode(const Hotkey& hotkey) {
    int code = int(QChar::toUpper(hotkey.key));
    if (hotkey.modifiers & Modifier::shift)
        code |= Qt::SHIFT;
    if (hotkey.modifiers & Modifier::control)
        code |= Qt::CTRL;
    if (hotkey.modifiers & Modifier::alt)
        code |= Qt::ALT;
    if (hotkey.modifiers & Modifier::super)
        code |= Qt::META;
    return code;
}

QStringList KGlobalAccelShortcuts::actionId(const Action& action) const {
    return {component_, action.unique, friendlyName_, action.friendly};
}

void KGlobalAccelShortcuts::setHandler(std::function<bool(HotkeyId)> handler) {
    handler_ = std::move(handler);
}

bool KGlobalAccelShortcuts::listening() {
    if (listening_)
        return true;
    QDBusMessage ask = QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                                      QStringLiteral("getComponent"));
    ask << component_;
    const QDBusReply<QDBusObjectPath> path = bus_.call(ask, QDBus::Block, timeoutMilliseconds);
    if (!path.isValid())
        return false;
    listening_ = bus_.connect(service, path.value().path(), componentInterface,
                              QStringLiteral("globalShortcutPressed"), this,
                              SLOT(handlePressed(QString, QString, qlonglong)));
    return listening_;
}

HotkeyService::Registration KGlobalAccelShortcuts::registerHotkey(const Hotkey& hotkey,
                                                                  HotkeyId id) {
    const Action action = describe_(id);
    const QStringList ids = actionId(action);
    QDBusMessage add = QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                                      QStringLiteral("doRegister"));
    add << ids;
    if (bus_.call(add, QDBus::Block, timeoutMilliseconds).type() != QDBusMessage::ReplyMessage)
        return 0;
    const QList<int> keys{keyCode(hotkey)};
    // The default keys first; then the action is made present, with the keys the user chose in
    // System Settings if any: the answer holds the keys grabbed, none when another has them.
    QDBusMessage byDefault = QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                                            QStringLiteral("setShortcut"));
    byDefault << ids << QVariant::fromValue(keys) << isDefault;
    bus_.call(byDefault, QDBus::Block, timeoutMilliseconds);
    QDBusMessage present = QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                                          QStringLiteral("setShortcut"));
    present << ids << QVariant::fromValue(keys) << setPresent;
    const QDBusReply<QList<int>> granted = bus_.call(present, QDBus::Block, timeoutMilliseconds);
    const bool any =
        granted.isValid() && std::any_of(granted.value().cbegin(), granted.value().cend(),
                                         [](int key) { return key != 0; });
    if (!any || !listening()) {
        QDBusMessage inactive = QDBusMessage::createMethodCall(
            service, servicePath, serviceInterface, QStringLiteral("setInactive"));
        inactive << ids;
        bus_.call(inactive, QDBus::Block, timeoutMilliseconds);
        return 0;
    }
    held_.insert(++last_, {action, id});
    return last_;
}

void KGlobalAccelShortcuts::unregisterHotkey(Registration registration) {
    const auto it = held_.constFind(registration);
    if (it == held_.cend())
        return;
    QDBusMessage inactive = QDBusMessage::createMethodCall(service, servicePath, serviceInterface,
                                                           QStringLiteral("setInactive"));
    inactive << actionId(it->action);
    bus_.call(inactive, QDBus::Block, timeoutMilliseconds);
    held_.erase(it);
}

void KGlobalAccelShortcuts::handlePressed(const QString& component, const QString& action,
                                          qlonglong) {
    if (component != component_ || !handler_)
        return;
    for (const Held& held : std::as_const(held_)) {
        if (held.action.unique == action) {
            handler_(held.id);
            return;
        }
    }
}

} // namespace velquin
