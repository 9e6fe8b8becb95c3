#pragma once

#include "platform/ScreenSource.h"

#include <QByteArray>

namespace velquin {

namespace wl {
class Display;
}

/// The screen of a wlroots compositor (sway and its kin), read through its screen copy protocol
/// on a connection of each call's own: safe from any thread, and unharmed by a compositor that
/// restarted in between. The picture is asked for without the pointer (a compositor that draws
/// its pointer in software, as a headless one does, may still show it).
class ScreencopyScreenSource final : public ScreenSource {
public:
    /// How long the compositor may take to copy an output.
    static constexpr int copyDeadlineMilliseconds = 3000;

    /// Reads the compositor on `socket`, or WAYLAND_DISPLAY's when empty.
    explicit ScreencopyScreenSource(const QByteArray& socket = {});

    /// Whether the compositor offers the protocol.
    static bool offeredBy(const wl::Display& display);

    std::optional<QList<QRect>> displays() override;
    /// The pixels on the display whose frame holds the rectangle's top-left corner.
    std::optional<QImage> capture(const QRect& pixels) override;
    std::optional<QImage> captureOn(const QRect& display, const QRect& pixels) override;

private:
    QByteArray socket_;
};

} // namespace velquin
