#pragma once

#include "platform/HotkeyService.h"

#include <QList>
#include <QMap>
#include <functional>

namespace velquin {

/// Velquin's global shortcuts: registers combinations with the session under an id and calls the
/// id's action when one is pressed, whichever window has the focus.
class HotkeyManager {
public:
    using Hotkey = velquin::Hotkey;

    explicit HotkeyManager(HotkeyService& service);
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    /// Calls `action` for every press of `hotkey` from now on, replacing an earlier action of the
    /// same id. Returns whether the session granted the combination; one it refused (another
    /// program holds it) is kept, and `retryRefused` asks for it again.
    bool registerHotkey(const Hotkey& hotkey, std::uint32_t id, std::function<void()> action);
    /// Asks the session again for every combination it refused; returns the ids granted now.
    QList<std::uint32_t> retryRefused();
    /// Releases every combination and forgets every action.
    void unregisterAll();

    /// Handles one press; true when it was ours and consumed.
    bool handlePress(HotkeyId pressed);

    /// Whether a combination of `id` is held.
    bool isRegistered(std::uint32_t id) const;
    /// Who holds the combinations in this session.
    HotkeyService::Binding binding() const { return service_.binding(); }
    int registrationCount() const { return int(registrations_.size()); }
    int actionCount() const { return int(handlers_.size()); }
    bool handlerInstalled() const { return handlerInstalled_; }

private:
    struct Registration {
        std::uint32_t id;
        HotkeyService::Registration registration;
    };
    struct Refused {
        std::uint32_t id;
        Hotkey hotkey;
    };

    HotkeyService& service_;
    QMap<std::uint32_t, std::function<void()>> handlers_;
    QList<Registration> registrations_;
    QList<Refused> refused_;
    bool handlerInstalled_ = false;
};

} // namespace velquin
