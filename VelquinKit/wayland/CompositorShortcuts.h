#pragma once

#include "platform/HotkeyService.h"

namespace velquin {

/// Shortcuts on a compositor that lets no client take global keys (wlroots compositors such as
/// sway): the user binds them in the compositor's configuration to `velquin --type-clipboard` and
/// `velquin --capture`, which hand the request over to the running Velquin. Nothing is grabbed
/// here, and nothing is refused.
class CompositorShortcuts final : public HotkeyService {
public:
    void setHandler(std::function<bool(HotkeyId)>) override {}
    Registration registerHotkey(const Hotkey&, HotkeyId) override { return ++registrations_; }
    void unregisterHotkey(Registration) override {}
    Binding binding() const override { return Binding::user; }

private:
    Registration registrations_ = 0;
};

} // namespace velquin
