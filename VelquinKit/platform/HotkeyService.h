#pragma once

#include "platform/Modifiers.h"

#include <cstdint>
#include <functional>

namespace velquin {

/// A key combination: the character on the key (as the layout in use names it, "v" for V) and the
/// modifiers held with it.
struct Hotkey {
    char32_t key = 0;
    Modifiers modifiers;
    friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

/// What a press carries: the id it was registered under.
struct HotkeyId {
    std::uint32_t id = 0;
    friend bool operator==(const HotkeyId&, const HotkeyId&) = default;
};

/// The session's global shortcuts.
class HotkeyService {
public:
    /// A registration, to be released with `unregisterHotkey`.
    using Registration = std::uint64_t;

    /// Who holds the combinations.
    enum class Binding {
        application, ///< Velquin takes them itself (X11)
        desktop,     ///< the desktop's shortcut settings keep them, where the user can change them
        user,        ///< no application can take keys here: the user binds Velquin's command
                     ///< line to keys in the desktop's own settings
    };

    virtual ~HotkeyService() = default;
    /// Calls `handler` on the main thread for every press of a registered combination; the
    /// handler answers whether it consumed the press (where the session can, a press not consumed
    /// goes on to the focused window). An empty handler removes it.
    virtual void setHandler(std::function<bool(HotkeyId)> handler) = 0;
    /// Zero when the combination cannot be had (another program holds it). Once it returns, a
    /// press of the combination reaches the handler.
    virtual Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) = 0;
    /// Once it returns, the combination goes to the focused window again.
    virtual void unregisterHotkey(Registration registration) = 0;
    /// Who holds the combinations in this session.
    virtual Binding binding() const { return Binding::application; }
    /// Where the desktop settles a registration later (its portal may ask the user which keys to
    /// give): calls `bound` on the main thread with whether keys trigger the registered id, each
    /// time that changes. Without such calls, a registration has its keys.
    virtual void setBoundHandler(std::function<void(HotkeyId, bool bound)> bound) { (void)bound; }
    /// Where the user binds the commands (`Binding::user`): whether Velquin can write those
    /// bindings into the desktop's keyboard settings for them.
    virtual bool writesUserBindings() const { return false; }
    /// Writes the user's bindings of the registered combinations, keeping every other binding;
    /// false when the desktop's settings refused them. The bound handler follows.
    virtual bool writeUserBindings() { return false; }
};

} // namespace velquin
