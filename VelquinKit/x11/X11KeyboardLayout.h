#pragma once

#include "platform/KeyboardLayout.h"
#include "x11/XcbEventSource.h"
#include "x11/XkbKeymap.h"

#include <QObject>

namespace velquin {

/// The keyboard layout of the X server's core keyboard, followed through XKB events: a new
/// keyboard, a changed mapping, a switch of group (a layout switch). Lives on the main thread.
/// Mapping changes that touch only the keys the typer binds for a moment are not layout changes.
class X11KeyboardLayout final : public QObject, public KeyboardLayout {
    Q_OBJECT
public:
    explicit X11KeyboardLayout(QObject* parent = nullptr);
    ~X11KeyboardLayout() override;

    std::shared_ptr<const KeyboardLayoutSource> current() override { return currentKeymap(); }
    /// The current keymap; fetched from the server once per change.
    std::shared_ptr<XkbKeymap> currentKeymap();
    void setChangeHandler(std::function<void()> handler) override;

    bool connected() const { return events_.connection() != nullptr; }

signals:
    /// After each switch of layout, once the handler has run.
    void layoutChanged();

private:
    void handleXkbEvent(const xcb_generic_event_t* event);
    void scheduleChange();

    XcbEventSource events_;
    std::uint8_t xkbEventBase_ = 0;
    std::shared_ptr<XkbKeymap> keymap_;
    /// The keymap last fetched, kept when `keymap_` is dropped, to tell real changes.
    std::shared_ptr<XkbKeymap> lastKeymap_;
    std::function<void()> handler_;
    bool changePending_ = false;
};

} // namespace velquin
