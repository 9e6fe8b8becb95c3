#include "capture/ScreenGrabber.h"

#include "platform/ScreenSource.h"

#include <cmath>

namespace velquin {

std::optional<ScreenGrabber::Placement> ScreenGrabber::place(const RegionSelection& selection,
                                                             const QList<QRect>& displays) {
    if (displays.isEmpty())
        return std::nullopt;
    const QRectF& frame = selection.screenFrame;
    const double scale = selection.devicePixelRatio;
    // A screen keeps its position in device pixels; its size is in logical pixels.
    const auto matches = [&](const QRect& display) {
        return display.x() == std::lround(frame.x()) &&
               display.width() == std::lround(frame.width() * scale) &&
               display.height() == std::lround(frame.height() * scale);
    };
    QRect display = displays.first();
    for (const QRect& candidate : displays) {
        if (matches(candidate)) {
            display = candidate;
            break;
        }
    }
    // The rectangle within its own screen, read where that screen lies on the root window: the
    // whole screen is one space of device pixels, so the pixels are right whichever display
    // was named (two displays of one size stacked above each other both match).
    const QRectF& rect = selection.rect;
    const double x = rect.x() - frame.x();
    const double y = rect.y() - frame.y();
    const QRect pixels(int(std::lround(frame.x())) + int(std::floor(x * scale)),
                       int(std::lround(frame.y())) + int(std::floor(y * scale)),
                       int(rect.width() * scale), int(rect.height() * scale));
    return Placement{display, pixels};
}

std::variant<QImage, ScreenGrabber::Failure> ScreenGrabber::grab(const RegionSelection& selection,
                                                                 ScreenSource& source) {
    const std::optional<QList<QRect>> displays = source.displays();
    if (!displays)
        return Failure::displaysUnavailable;
    const std::optional<Placement> placement = place(selection, *displays);
    if (!placement)
        return Failure::noDisplay;
    if (placement->pixels.isEmpty())
        return Failure::captureFailed;
    std::optional<QImage> image = source.captureOn(placement->display, placement->pixels);
    if (!image || image->isNull())
        return Failure::captureFailed;
    return *std::move(image);
}

} // namespace velquin
