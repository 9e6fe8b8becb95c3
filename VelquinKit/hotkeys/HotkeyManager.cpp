/*
 * Keeps a table of actions by id and hands the key combinations to the session's HotkeyService,
 * which holds the grabs. The first registration installs one handler for all ids; a press then
 * comes back through handlePress, which looks the action up. Refused combinations wait in a list
 * of their own until retryRefused asks again. The service is held by reference and must outlive
 * the manager, whose destructor releases everything.
 */
#include "HotkeyManager.h"

#include <algorithm>

namespace velquin {

HotkeyManager::HotkeyManager(HotkeyService& service) : service_(service) {}

HotkeyManager::~HotkeyManager() {
    unregisterAll();
}

bool HotkeyManager::registerHotkey(const Hotkey& hotkey, std::uint32_t id,
                                   std::function<void()> action) {
    if (!handlerInstalled_) {
        service_.setHandler([this](HotkeyId pressed) { return handlePress(pressed); });
        handlerInstalled_ = true;
    }
    // Stored before asking the service, because a press may arrive as soon as the grant returns.
    // It stays after a refusal too, so retryRefused needs only the combination.
    handlers_.insert(id, std::move(action));
    const HotkeyService::Registration registration = service_.registerHotkey(hotkey, HotkeyId{id});
    if (registration == 0) {
        refused_ << Refused{id, hotkey};
        return false;
    }
    registrations_ << Registration{id, registration};
    return true;
}

QList<std::uint32_t> HotkeyManager::retryRefused() {
    QList<std::uint32_t> granted;
    QList<Refused> stillRefused;
    for (const Refused& refused : std::as_const(refused_)) {
        const HotkeyService::Registration registration =
            service_.registerHotkey(refused.hotkey, HotkeyId{refused.id});
        if (registration == 0) {
            stillRefused << refused;
            continue;
        }
        registrations_ << Registration{refused.id, registration};
        granted << refused.id;
    }
    // With ids 1, 2 and 3 refused and only 2 granted now, 1 and 3 stay here and the result is {2}.
    refused_ = stillRefused;
    return granted;
}

bool HotkeyManager::isRegistered(std::uint32_t id) const {
    return std::any_of(registrations_.cbegin(), registrations_.cend(),
                       [id](const Registration& r) { return r.id == id; });
}

bool HotkeyManager::handlePress(HotkeyId pressed) {
    const auto it = handlers_.constFind(pressed.id);
    // An unknown id or an empty action reports the press as not consumed.
    if (it == handlers_.cend() || !*it)
        return false;
    (*it)();
    return true;
}

void HotkeyManager::unregisterAll() {
    for (const Registration& registration : std::as_const(registrations_))
        service_.unregisterHotkey(registration.registration);
    registrations_.clear();
    refused_.clear();
    handlers_.clear();
    // The handler captures this manager, so it must not stay in the service. Resetting the flag
    // lets a later registerHotkey install it again.
    if (handlerInstalled_) {
        service_.setHandler({});
        handlerInstalled_ = false;
    }
}

} // namespace velquin
