/*
 * Reads monitor rectangles and pixels straight from the root window. Both methods start with
 * `openRoot`, which connects and finds the default screen, and the connection closes when the
 * local `Root` goes out of scope. No state is kept between calls, so a change of resolution is
 * seen by the next one. An empty optional means that the server could not be reached or the pixels
 * could not be had.
 */
#include "x11/X11ScreenSource.h"

#include "x11/Xcb.h"

#include <cstring>
#include <xcb/randr.h>

namespace velquin {

namespace {

// A connection of the caller's own, with its default screen.
struct Root {
    // Owns the setup data that `screen` points into, so the pointer is valid only as long as this
    // is held.
    xcb::Connection connection;
    const xcb_screen_t* screen = nullptr;
};

std::optional<Root> openRoot() {
    int number = 0;
    Root root{xcb::connect(&number)};
    if (!root.connection)
        return std::nullopt;
    root.screen = xcb::screen(root.connection.get(), number);
    if (!root.screen)
        return std::nullopt;
    return root;
}

} // namespace

std::optional<QList<QRect>> X11ScreenSource::displays() {
    const std::optional<Root> root = openRoot();
    if (!root)
        return std::nullopt;
    xcb_connection_t* c = root->connection.get();
    const xcb_screen_t* screen = root->screen;
    QList<QRect> frames;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        // The last argument asks for active monitors only.
        xcb::Reply<xcb_randr_get_monitors_reply_t> monitors(
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen->root, 1), nullptr));
        if (monitors) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
                 xcb_randr_monitor_info_next(&it))
                frames.append(QRect(it.data->x, it.data->y, it.data->width, it.data->height));
        }
    }
    // Covers a server without RandR, a failed request and an empty list alike, so a returned list
    // has at least one rectangle.
    if (frames.isEmpty())
        frames.append(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    return frames;
}

std::optional<QImage> X11ScreenSource::capture(const QRect& pixels) {
    const std::optional<Root> root = openRoot();
    if (!root)
        return std::nullopt;
    xcb_connection_t* c = root->connection.get();
    const xcb_screen_t* screen = root->screen;
    // The server refuses a request that reaches outside the root window. On a root of 1920x1080, a
    // rectangle 100 wide at x 1900 is cut to 20, so the image can be smaller than what was asked
    // for.
    const QRect visible =
        pixels.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    if (visible.isEmpty())
        return std::nullopt;
    // The pointer is drawn by the server apart from the windows' pixels: never in the image.
    xcb::Reply<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          qint16(visible.x()), qint16(visible.y()),
                                          quint16(visible.width()), quint16(visible.height()), ~0u),
                            nullptr));
    // The copy below takes four bytes for each pixel, so other depths are turned away.
    if (!reply || (reply->depth != 24 && reply->depth != 32))
        return std::nullopt;
    // Guards the copy against reading past the reply. For 100x50 pixels a row is 400 bytes and at
    // least 20000 are needed; a server packing three bytes to a pixel would send about 15000 and
    // be refused.
    const int length = xcb_get_image_data_length(reply.get());
    const qsizetype rowBytes = qsizetype(visible.width()) * 4;
    if (length < rowBytes * visible.height())
        return std::nullopt;
    QImage image(visible.size(), QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    const uint8_t* data = xcb_get_image_data(reply.get());
    // Taken from the reply, since rows may be longer than their pixels. The length check makes it
    // at least `rowBytes`, so each row copied lies within the data.
    const qsizetype stride = length / visible.height();
    for (int y = 0; y < visible.height(); ++y)
        std::memcpy(image.scanLine(y), data + y * stride, size_t(rowBytes));
    return image;
}

} // namespace velquin
