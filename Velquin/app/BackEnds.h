#pragma once

#include "app/SessionProbe.h"

#include <QString>
#include <memory>

namespace velquin {

class HotkeyService;
class KeyInjector;
class KeyMonitor;
class KeyboardLayout;
class Clipboard;
class RegionPicking;
class FocusedWindow;
class ScreenSource;
class SessionAccess;
class TaskbarPresence;
class X11SpareKeys;

/// The adapters of the facilities that differ from one kind of session, or one desktop, to
/// another: each chosen by asking the running session what it offers.
struct BackEnds {
private:
    // First: the adapters below may use it until they are gone.
    std::unique_ptr<X11SpareKeys> spareKeys_;

public:
    std::unique_ptr<SessionAccess> session;
    std::unique_ptr<TaskbarPresence> presence;
    std::unique_ptr<KeyboardLayout> keyboardLayout;
    std::unique_ptr<KeyInjector> keyInjector;
    std::unique_ptr<KeyMonitor> escapeMonitor;
    std::unique_ptr<HotkeyService> hotkeys;
    std::unique_ptr<Clipboard> clipboard;
    std::shared_ptr<ScreenSource> screen;
    std::unique_ptr<RegionPicking> picker;
    std::unique_ptr<FocusedWindow> focusedWindow;

    /// The back ends of `kind`'s session. Call once Qt's application object exists.
    static BackEnds make(SessionKind kind);

    BackEnds();
    BackEnds(BackEnds&&) noexcept;
    ~BackEnds();
};

} // namespace velquin
