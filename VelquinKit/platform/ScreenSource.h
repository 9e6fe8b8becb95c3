#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>
#include <variant>

namespace velquin {

/// Why the screen gave no picture.
enum class ScreenFailure {
    unreadable, ///< it could not be read
    refused,    ///< the user refused it, in the desktop's dialog or before
    cancelled,  ///< the desktop cancelled the picture
    unanswered, ///< the desktop did not answer in time
};

/// The pixels on the screen. Safe to call from any thread.
///
/// A display's frame is its position as Qt gives its screen's geometry, with its size in device
/// pixels; the pixels of a display are read from its position on. On X11 this is one space of
/// device pixels for the whole screen. Wayland lays outputs out in logical pixels, so two
/// displays of different scales may overlap in it: there the display the pixels lie on tells.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    /// The frames of the displays, in the system's order; none when they cannot be listed.
    virtual std::optional<QList<QRect>> displays() = 0;
    /// The pixels of a rectangle of the whole screen, never with the mouse pointer; parts outside
    /// the screen are black. None when the screen cannot be read.
    virtual std::optional<QImage> capture(const QRect& pixels) = 0;
    /// The same, the rectangle lying on `display` (one of `displays()`).
    virtual std::optional<QImage> captureOn(const QRect& display, const QRect& pixels) {
        Q_UNUSED(display);
        return capture(pixels);
    }
    /// Each of `displays` whole, in their order, or why the screen cannot be read.
    virtual std::variant<QList<QImage>, ScreenFailure>
    captureDisplays(const QList<QRect>& displays) {
        QList<QImage> images;
        for (const QRect& display : displays) {
            std::optional<QImage> image = captureOn(display, display);
            if (!image)
                return ScreenFailure::unreadable;
            images << *std::move(image);
        }
        return images;
    }
};

} // namespace velquin
