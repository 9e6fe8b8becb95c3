#include "HotkeyManager.h"

namespace velquin {

const Hotkey HotkeyManager::typeShortcut{U'v', Modifier::control | Modifier::alt};
const Hotkey HotkeyManager::captureShortcut{U'c', Modifier::control | Modifier::alt};

HotkeyManager::HotkeyManager(HotkeyService& service, std::uint32_t signature)
    : service_(service), signature_(signature) {}

HotkeyManager::~HotkeyManager() {
    unregisterAll();
}

void HotkeyManager::registerHotkey(const Hotkey& hotkey, std::uint32_t id,
                                   std::function<void()> action) {
    if (!handlerInstalled_) {
        service_.setHandler([this](HotkeyId pressed) { return handlePress(pressed); });
        handlerInstalled_ = true;
    }
    handlers_.insert(id, std::move(action));
    const HotkeyService::Registration registration =
        service_.registerHotkey(hotkey, HotkeyId{signature_, id});
    if (registration != 0)
        registrations_ << registration;
}

bool HotkeyManager::handlePress(HotkeyId pressed) {
    if (pressed.signature != signature_)
        return false;
    const auto it = handlers_.constFind(pressed.id);
    if (it == handlers_.cend() || !*it)
        return false;
    (*it)();
    return true;
}

void HotkeyManager::unregisterAll() {
    for (HotkeyService::Registration registration : registrations_)
        service_.unregisterHotkey(registration);
    registrations_.clear();
    handlers_.clear();
    if (handlerInstalled_) {
        service_.setHandler({});
        handlerInstalled_ = false;
    }
}

} // namespace velquin
