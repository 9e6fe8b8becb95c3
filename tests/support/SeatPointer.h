#pragma once

// The pointer of a headless wlroots desktop's seat: a virtual pointer the test moves and clicks,
// in the layout's logical pixels, as a mouse would.

#include "wayland/WaylandDisplay.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <QElapsedTimer>
#include <QRect>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

namespace velquin::testing {

class SeatPointer {
public:
    /// A pointer over `layout`, the union of the outputs in logical pixels.
    SeatPointer(const QByteArray& socketPath, const QRect& layout)
        : display_(socketPath), layout_(layout) {
        manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
            display_.bind(&zwlr_virtual_pointer_manager_v1_interface, 1));
        if (manager_)
            pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, nullptr);
        clock_.start();
        display_.roundtrip();
    }
    ~SeatPointer() {
        if (pointer_)
            zwlr_virtual_pointer_v1_destroy(pointer_);
        if (manager_)
            zwlr_virtual_pointer_manager_v1_destroy(manager_);
        display_.roundtrip();
    }

    bool valid() const { return pointer_ != nullptr && display_.alive(); }

    bool moveTo(const QPoint& point) {
        zwlr_virtual_pointer_v1_motion_absolute(
            pointer_, time(), std::uint32_t(point.x() - layout_.x()),
            std::uint32_t(point.y() - layout_.y()), std::uint32_t(layout_.width()),
            std::uint32_t(layout_.height()));
        zwlr_virtual_pointer_v1_frame(pointer_);
        return display_.roundtrip();
    }
    /// Presses or releases the left button (or the right one).
    bool button(bool press, bool right = false) {
        zwlr_virtual_pointer_v1_button(pointer_, time(), right ? BTN_RIGHT : BTN_LEFT,
                                       press ? WL_POINTER_BUTTON_STATE_PRESSED
                                             : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer_);
        return display_.roundtrip();
    }

private:
    std::uint32_t time() const { return std::uint32_t(clock_.elapsed()); }

    wl::Display display_;
    QRect layout_;
    QElapsedTimer clock_;
    zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

} // namespace velquin::testing
