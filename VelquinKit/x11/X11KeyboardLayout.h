#pragma once

#include "platform/KeyboardLayout.h"
#include "x11/XcbEventSource.h"
#include "xkb/XkbKeymap.h"

namespace velquin {

class X11SpareKeys;

/// The keyboard layout of the X server's core keyboard, followed through XKB events: a new
/// keyboard, a changed mapping, a switch of group (a layout switch). Lives on the main thread.
/// Mapping changes that touch only the spare keys the typer binds for a moment are not layout
/// changes, and those keys are left out of the layout.
class X11KeyboardLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    explicit X11KeyboardLayout(const X11SpareKeys& spareKeys, QObject* parent = nullptr);
    ~X11KeyboardLayout() override;

    /// The current keymap; fetched from the server once per change.
    std::shared_ptr<const KeyboardLayoutSource> current() override;

    bool connected() const { return events_.connection() != nullptr; }

private:
    void handleXkbEvent(const xcb_generic_event_t* event);
    void scheduleChange();

    const X11SpareKeys& spareKeys_;
    XcbEventSource events_;
    std::uint8_t xkbEventBase_ = 0;
    std::shared_ptr<XkbKeymap> keymap_;
    /// The keymap last fetched, kept when `keymap_` is dropped, to tell real changes.
    std::shared_ptr<XkbKeymap> lastKeymap_;
    bool changePending_ = false;
};

} // namespace velquin
