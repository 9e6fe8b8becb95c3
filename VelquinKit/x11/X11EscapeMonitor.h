#pragma once

#include "platform/KeyMonitor.h"
#include "x11/Xcb.h"

#include <QObject>
#include <QSet>

class QSocketNotifier;

namespace velquin {

class X11KeyboardLayout;

/// Escape presses of the whole session, from XInput 2 raw key events on the root window: they
/// arrive whichever window has the focus and are not taken from it. Velquin itself never types
/// Escape, so every press counts. Lives on the main thread.
class X11EscapeMonitor final : public QObject, public KeyMonitor {
    Q_OBJECT
public:
    explicit X11EscapeMonitor(X11KeyboardLayout& layout, QObject* parent = nullptr);
    ~X11EscapeMonitor() override;

    void start(std::function<void()> onEscape) override;
    void stop() override;

private:
    void readEvents();
    void select(bool enabled);

    X11KeyboardLayout& layout_;
    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    QSet<std::uint32_t> escapeKeys_;
    std::function<void()> onEscape_;
};

} // namespace velquin
