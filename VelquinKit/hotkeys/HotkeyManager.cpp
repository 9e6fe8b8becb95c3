#include "HotkeyManager.h"

namespace velquin {

namespace {
// X11 modifier masks and keysyms, so that this file needs no X11 header.
constexpr std::uint32_t controlMask = 1u << 2;
constexpr std::uint32_t altMask = 1u << 3; // Mod1
constexpr std::uint32_t keySymV = 0x0076;
constexpr std::uint32_t keySymC = 0x0063;
} // namespace

const Hotkey HotkeyManager::typeShortcut{keySymV, controlMask | altMask};
const Hotkey HotkeyManager::captureShortcut{keySymC, controlMask | altMask};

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
