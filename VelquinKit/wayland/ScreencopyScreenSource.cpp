/*
 * Lists the compositor's outputs and copies their pixels through shared memory. Each call opens
 * its own connection, so no state but the socket name is kept between calls. A capture finds the
 * output by its frame, asks for a copy, waits for the compositor to describe the buffer it wants,
 * supplies one, and waits again until it is filled. The pixels are then converted to RGB32, turned
 * the way the output is seen, and cut to the rectangle asked for.
 */
#include "wayland/ScreencopyScreenSource.h"

#include "wayland/WaylandDisplay.h"
#include "wayland/WaylandOutputs.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace velquin {

namespace {

// What the compositor's events tell about one copy. `buffered` ends the first wait, `ready` the
// second, and `failed` either.
struct Frame {
    std::uint32_t format = 0;
    QSize size;
    std::uint32_t stride = 0;
    bool buffered = false;
    std::uint32_t flags = 0;
    bool ready = false;
    bool failed = false;
};

void frameBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t stride) {
    auto* frame = static_cast<Frame*>(data);
    frame->format = format;
    frame->size = QSize(int(width), int(height));
    frame->stride = stride;
    frame->buffered = true;
}

void frameFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
    static_cast<Frame*>(data)->flags = flags;
}

void frameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                std::uint32_t) {
    static_cast<Frame*>(data)->ready = true;
}

void frameFailed(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<Frame*>(data)->failed = true;
}

const zwlr_screencopy_frame_v1_listener frameListener = {frameBuffer, frameFlags, frameReady,
                                                         frameFailed};

/// Reads and dispatches the connection's events until `done` holds; false when the deadline
/// passed or the connection failed first.
bool dispatchUntil(wl::Display& display, const std::function<bool()>& done,
                   const QDeadlineTimer& deadline) {
    wl_display* connection = display.get();
    while (!done()) {
        if (wl_display_dispatch_pending(connection) < 0)
            return false;
        if (done())
            break;
        // libwayland lets a thread prepare a read only while its queue is empty, so what is queued
        // is dispatched first.
        while (wl_display_prepare_read(connection) != 0) {
            if (wl_display_dispatch_pending(connection) < 0)
                return false;
        }
        if (wl_display_flush(connection) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(connection);
            return false;
        }
        pollfd wait{wl_display_get_fd(connection), POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int polled = left == 0 ? 0 : poll(&wait, 1, int(left));
        if (polled <= 0) {
            // A prepared read that is not carried out has to be cancelled, or other readers of the
            // connection would wait for it.
            wl_display_cancel_read(connection);
            if (polled < 0 && errno == EINTR)
                continue;
            return false;
        }
        if (wl_display_read_events(connection) < 0)
            return false;
    }
    return true;
}

/// The picture of a buffer in one of the formats outputs are copied in; null for another.
QImage imageOf(const uchar* pixels, const Frame& frame) {
    QImage::Format format = QImage::Format_Invalid;
    switch (frame.format) {
    case WL_SHM_FORMAT_XRGB8888:
        format = QImage::Format_RGB32;
        break;
    case WL_SHM_FORMAT_ARGB8888:
        format = QImage::Format_ARGB32;
        break;
    // Wayland names the channels from the top of a little-endian word, Qt's RGBX and RGBA in
    // memory order: XBGR8888 lies in memory as R, G, B, X.
    case WL_SHM_FORMAT_XBGR8888:
        format = QImage::Format_RGBX8888;
        break;
    case WL_SHM_FORMAT_ABGR8888:
        format = QImage::Format_RGBA8888;
        break;
    default:
        return {};
    }
    // A copy of its own: the buffer goes with the call (a conversion to the format it has
    // already would still point into it).
    QImage image =
        QImage(pixels, frame.size.width(), frame.size.height(), int(frame.stride), format)
            .convertToFormat(QImage::Format_RGB32);
    image.detach();
    // The buffer's first row is the bottom of the picture, so it is flipped top to bottom.
    if (frame.flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT)
        image = image.mirrored(false, true);
    return image;
}

/// What `output` shows, as it is seen.
std::optional<QImage> copyOutput(wl::Display& display, const wl::Output& output) {
    auto* manager = static_cast<zwlr_screencopy_manager_v1*>(
        display.bind(&zwlr_screencopy_manager_v1_interface, 1));
    auto* shm = static_cast<wl_shm*>(display.bind(&wl_shm_interface, 1));
    if (!manager || !shm)
        return std::nullopt;
    // One deadline covers both waits below, so together they take no longer than one alone may.
    const QDeadlineTimer deadline(ScreencopyScreenSource::copyDeadlineMilliseconds);
    Frame frame;
    zwlr_screencopy_frame_v1* copy =
        zwlr_screencopy_manager_v1_capture_output(manager, 0, output.handle);
    zwlr_screencopy_frame_v1_add_listener(copy, &frameListener, &frame);
    std::optional<QImage> image;
    // The compositor first names the format, size and stride it wants. The formats imageOf() knows
    // take four bytes a pixel, so a width of 1920 needs a stride of at least 7680; with less, rows
    // would be read past their end.
    if (dispatchUntil(
            display, [&] { return frame.buffered || frame.failed; }, deadline) &&
        frame.buffered && !frame.size.isEmpty() &&
        frame.stride >= std::uint32_t(frame.size.width()) * 4) {
        // A stride of 7680 and 1080 rows make 8294400 bytes.
        const std::size_t bytes = std::size_t(frame.stride) * std::size_t(frame.size.height());
        // The compositor writes into this memory through the descriptor, so it is mapped shared; a
        // private mapping might not show the pixels.
        const int fd = memfd_create("velquin-screencopy", MFD_CLOEXEC);
        void* mapped = MAP_FAILED;
        if (fd >= 0 && ftruncate(fd, off_t(bytes)) == 0)
            mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED) {
            wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(bytes));
            wl_buffer* buffer = wl_shm_pool_create_buffer(
                pool, 0, frame.size.width(), frame.size.height(), int(frame.stride), frame.format);
            zwlr_screencopy_frame_v1_copy(copy, buffer);
            // The pixels may be read only once the frame is ready.
            if (dispatchUntil(
                    display, [&] { return frame.ready || frame.failed; }, deadline) &&
                frame.ready) {
                const QImage copied = imageOf(static_cast<const uchar*>(mapped), frame);
                if (!copied.isNull())
                    image = wl::shownAs(copied, output.transform);
            }
            wl_buffer_destroy(buffer);
            wl_shm_pool_destroy(pool);
            munmap(mapped, bytes);
        }
        if (fd >= 0)
            close(fd);
    }
    // Its listener writes into `frame` on this stack, so it goes before the roundtrip below can
    // dispatch more events.
    zwlr_screencopy_frame_v1_destroy(copy);
    wl_shm_destroy(shm);
    zwlr_screencopy_manager_v1_destroy(manager);
    display.roundtrip();
    return image;
}

} // namespace

ScreencopyScreenSource::ScreencopyScreenSource(const QByteArray& socket) : socket_(socket) {}

bool ScreencopyScreenSource::offeredBy(const wl::Display& display) {
    return display.find(zwlr_screencopy_manager_v1_interface.name) != nullptr &&
           display.find(wl_shm_interface.name) != nullptr;
}

std::optional<QList<QRect>> ScreencopyScreenSource::displays() {
    wl::Display display(socket_);
    const wl::Outputs outputs(display);
    // Having no outputs counts as a failure rather than as an empty list.
    if (outputs.all().isEmpty())
        return std::nullopt;
    QList<QRect> frames;
    for (const wl::Output& output : outputs.all())
        frames << output.frame();
    return frames;
}

std::optional<QImage> ScreencopyScreenSource::capture(const QRect& pixels) {
    const std::optional<QList<QRect>> frames = displays();
    if (!frames)
        return std::nullopt;
    // The top-left corner alone decides: a rectangle reaching onto a second display is not put
    // together from both.
    for (const QRect& frame : *frames)
        if (frame.contains(pixels.topLeft()))
            return captureOn(frame, pixels);
    return std::nullopt;
}

// Looks the output up again by its frame on a fresh connection, so one that was moved or resized
// meanwhile gives nothing. For a frame at (1920, 0), pixels at (2000, 100) are cut out of its
// picture at (80, 100).
std::optional<QImage> ScreencopyScreenSource::captureOn(const QRect& frame, const QRect& pixels) {
    wl::Display display(socket_);
    const wl::Outputs outputs(display);
    for (const wl::Output& output : outputs.all()) {
        if (output.frame() != frame)
            continue;
        std::optional<QImage> shown = copyOutput(display, output);
        if (!shown)
            return std::nullopt;
        // Parts beyond the output are black.
        return shown->copy(pixels.translated(-frame.topLeft()));
    }
    return std::nullopt;
}

} // namespace velquin
