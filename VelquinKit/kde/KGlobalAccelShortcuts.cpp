/*
 * Two users of the same shortcut service: one holds any number of shortcuts, the other borrows
 * Escape for a run. Both register an action, set its keys, then subscribe to the component's
 * presses once. The signal covers the whole component, so each slot compares component and action
 * names before calling back.
 */
#include "kde/KGlobalAccelShortcuts.h"

#include <algorithm>

namespace velquin {

namespace {

const QString escapeAction = QStringLiteral("stop-typing");

} // namespace

KGlobalAccelShortcuts::KGlobalAccelShortcuts(QDBusConnection bus, QString component,
                                             QString friendlyName,
                                             std::function<Action(HotkeyId)> describe,
                                             QObject* parent)
    : QObject(parent), service_(std::move(bus)), component_(std::move(component)),
      friendlyName_(std::move(friendlyName)), describe_(std::move(describe)) {}

// Qt's key codes for Latin letters are those of the capitals, and the modifier bits lie above any
// character code. Control with "v" gives 0x04000000 | 0x56 = 0x04000056.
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
    return KGlobalAccel::actionId(component_, friendlyName_, action.unique, action.friendly);
}

void KGlobalAccelShortcuts::setHandler(std::function<bool(HotkeyId)> handler) {
    handler_ = std::move(handler);
}

HotkeyService::Registration KGlobalAccelShortcuts::registerHotkey(const Hotkey& hotkey,
                                                                  HotkeyId id) {
    const Action action = describe_(id);
    const QStringList ids = actionId(action);
    if (!service_.doRegister(ids))
        return 0;
    const QList<int> keys{keyCode(hotkey)};
    // The default keys first; then the action is made present, with the keys the user chose in
    // System Settings if any: the answer holds the keys grabbed, none when another has them.
    service_.setShortcut(ids, keys, KGlobalAccel::isDefault);
    const QList<int> granted = service_.setShortcut(ids, keys, KGlobalAccel::setPresent);
    // A zero in the answer is no key: {} and {0} both count as refused.
    const bool any = std::any_of(granted.cbegin(), granted.cend(), [](int key) { return key; });
    if (any && !listening_)
        listening_ = service_.connectPressed(component_, this,
                                             SLOT(handlePressed(QString, QString, qlonglong)));
    // Without the signal, grabbed keys would be taken from the focused window and do nothing, so
    // they are given back and the registration is refused.
    if (!any || !listening_) {
        service_.setInactive(ids);
        return 0;
    }
    // Incremented before use, so the first registration is 1 and 0 keeps meaning refusal.
    held_.insert(++last_, {action, id});
    return last_;
}

void KGlobalAccelShortcuts::unregisterHotkey(Registration registration) {
    const auto it = held_.constFind(registration);
    if (it == held_.cend())
        return;
    // Must come before the erase, since the action's names are read from the entry.
    service_.setInactive(actionId(it->action));
    held_.erase(it);
}

void KGlobalAccelShortcuts::handlePressed(const QString& component, const QString& action,
                                          qlonglong) {
    if (component != component_ || !handler_)
        return;
    // The signal names the action, not the id, so the id is found by the unique name. The
    // handler's answer is dropped: this service offers no way here to pass a press on.
    for (const Held& held : std::as_const(held_)) {
        if (held.action.unique == action) {
            handler_(held.id);
            return;
        }
    }
}

// The component is copied rather than moved because building the action id still reads it.
KGlobalAccelEscape::KGlobalAccelEscape(QDBusConnection bus, QString component, QString friendlyName,
                                       QString actionName, QObject* parent)
    : QObject(parent), service_(std::move(bus)), component_(component),
      actionId_(KGlobalAccel::actionId(component, friendlyName, escapeAction, actionName)) {}

void KGlobalAccelEscape::start(std::function<void()> onEscape) {
    // Set before Escape is grabbed, so that an early press finds it. If registering fails, the
    // flag stays false and the next start tries again.
    onEscape_ = std::move(onEscape);
    // Registered once; each run makes it present again.
    if (!registered_ && !(registered_ = service_.doRegister(actionId_)))
        return;
    // Escape, whatever was stored for the action: it is bound for the run only.
    service_.setShortcut(actionId_, {int(Qt::Key_Escape)},
                         KGlobalAccel::setPresent | KGlobalAccel::noAutoloading);
    // The subscription outlives the run; later starts reuse it, and a failed one is tried again.
    if (!listening_)
        listening_ = service_.connectPressed(component_, this,
                                             SLOT(handlePressed(QString, QString, qlonglong)));
}

void KGlobalAccelEscape::stop() {
    // Cleared first, so that a press signal delivered after the stop calls nothing.
    onEscape_ = nullptr;
    service_.setInactive(actionId_);
}

void KGlobalAccelEscape::handlePressed(const QString& component, const QString& action, qlonglong) {
    if (component == component_ && action == escapeAction && onEscape_)
        onEscape_();
}

} // namespace velquin
