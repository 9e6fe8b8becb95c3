/*
 * Lists the compositor's outputs with their position, size and rotation, and turns an output's
 * buffer the way it is seen. The Outputs constructor binds each wl_output, lets the listeners fill
 * one temporary Described per output during two roundtrips, and copies the complete ones into
 * outputs_. The handles stay bound until the destructor, which still talks through the connection,
 * so the Display must outlive the Outputs.
 */
#include "wayland/WaylandOutputs.h"

#include "wayland/WaylandDisplay.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <QImage>
#include <QTransform>
#include <wayland-client.h>

namespace velquin::wl {

namespace {

// Gathers one output's events until the constructor reads them. The two flags tell a logical
// position or size that was reported from one left at its default, since 0,0 is a valid position.
struct Described {
    Output output;
    QPoint geometryPosition;
    std::int32_t scale = 1;
    bool logicalPosition = false;
    bool logicalSize = false;
};

void outputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
    // The constructor clears the user data once it is done, but the listener stays on the bound
    // handle, so events dispatched later arrive here with null.
    if (!data)
        return;
    auto* described = static_cast<Described*>(data);
    described->geometryPosition = QPoint(x, y);
    described->output.transform = transform;
}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    // A compositor may also announce modes that are not in use; only the one flagged as current
    // counts.
    if (data && (flags & WL_OUTPUT_MODE_CURRENT))
        static_cast<Described*>(data)->output.mode = QSize(width, height);
}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, std::int32_t factor) {
    // Kept at 1 or more because the constructor divides by it.
    if (data)
        static_cast<Described*>(data)->scale = std::max(1, factor);
}

void outputName(void* data, wl_output*, const char* name) {
    if (data)
        static_cast<Described*>(data)->output.name = QString::fromUtf8(name);
}

void outputDescription(void*, wl_output*, const char*) {}

const wl_output_listener outputListener = {outputGeometry, outputMode, outputDone,
                                           outputScale,    outputName, outputDescription};

void logicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* described = static_cast<Described*>(data);
    // moveTo keeps the size and setSize keeps the corner, so position and size may arrive in
    // either order.
    described->output.logical.moveTo(x, y);
    described->logicalPosition = true;
}

void logicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* described = static_cast<Described*>(data);
    described->output.logical.setSize(QSize(width, height));
    described->logicalSize = true;
}

void xdgOutputDone(void*, zxdg_output_v1*) {}

void xdgOutputName(void* data, zxdg_output_v1*, const char* name) {
    auto* described = static_cast<Described*>(data);
    // Fills in the name only where wl_output gave none, as bindings below version 4 do not send
    // it.
    if (described->output.name.isEmpty())
        described->output.name = QString::fromUtf8(name);
}

void xdgOutputDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener xdgOutputListener = {logicalPosition, logicalSize, xdgOutputDone,
                                                   xdgOutputName, xdgOutputDescription};

bool sideways(std::int32_t transform) {
    return transform % 2 == 1; // 90 and 270, flipped or not
}

} // namespace

QSize Output::pixels() const {
    // A 1920x1080 mode with transform 1 is seen as 1080x1920.
    return sideways(transform) ? mode.transposed() : mode;
}

Outputs::~Outputs() {
    for (wl_output* handle : bound_) {
        // Older bindings have no release request; for them only the client's proxy is destroyed.
        if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(handle)) >=
            WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(handle);
        else
            wl_output_destroy(handle);
    }
}

Outputs::Outputs(Display& display) {
    if (!display.valid())
        return;
    auto* manager =
        static_cast<zxdg_output_manager_v1*>(display.bind(&zxdg_output_manager_v1_interface, 2));
    QList<Described*> described;
    QList<zxdg_output_v1*> xdgOutputs;
    for (const Global& global : display.globals()) {
        if (global.interface != wl_output_interface.name)
            continue;
        auto* handle =
            static_cast<wl_output*>(display.bindName(global.name, &wl_output_interface, 4));
        if (!handle)
            continue;
        // Kept even if the output is left out of outputs_ later, so that the destructor frees
        // every handle.
        bound_ << handle;
        // On the heap because the listeners hold its address while the list of outputs grows.
        auto* one = new Described;
        one->output.handle = handle;
        wl_output_add_listener(handle, &outputListener, one);
        if (manager) {
            zxdg_output_v1* xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager, handle);
            zxdg_output_v1_add_listener(xdgOutput, &xdgOutputListener, one);
            xdgOutputs << xdgOutput;
        }
        described << one;
    }
    // The outputs' events, then those of their logical geometry.
    const bool answered = display.roundtrip() && display.roundtrip();
    // These go before the Described objects are freed, as their listeners write into them without
    // a null check.
    for (zxdg_output_v1* xdgOutput : xdgOutputs)
        zxdg_output_v1_destroy(xdgOutput);
    if (manager)
        zxdg_output_manager_v1_destroy(manager);

    for (Described* one : described) {
        Output output = one->output;
        if (!one->logicalPosition)
            output.logical.moveTo(one->geometryPosition);
        // A 3840x2160 mode at scale 2 gives 1920x1080, or 1080x1920 with transform 1, since pixels
        // already includes the rotation.
        if (!one->logicalSize)
            output.logical.setSize(output.pixels() / one->scale);
        // Listeners point at what is freed below: the connection goes on with none.
        wl_proxy_set_user_data(reinterpret_cast<wl_proxy*>(output.handle), nullptr);
        // Leaves out an output with no current mode or an empty logical size, and all of them when
        // a roundtrip failed.
        if (answered && !output.mode.isEmpty() && !output.logical.isEmpty())
            outputs_ << output;
        delete one;
    }
}

QImage shownAs(const QImage& buffer, std::int32_t transform) {
    // The transform says how the picture was turned to fit the output's own orientation (a
    // counter-clockwise turn): the buffer is turned back, clockwise, to show it as seen. Flipped
    // ones were mirrored around the vertical axis as well.
    const bool flipped = transform >= WL_OUTPUT_TRANSFORM_FLIPPED;
    // Transforms 4 to 7 are the flipped forms of 0 to 3: 5 is flipped with one quarter turn, so
    // the buffer is mirrored and then turned by 90 degrees. The order matters, as turning first
    // would give a different picture for odd quarter turns.
    const int quarterTurns = transform % 4;
    if (!flipped && quarterTurns == 0)
        return buffer;
    QImage image = flipped ? buffer.mirrored(true, false) : buffer;
    QTransform turn;
    turn.rotate(90.0 * quarterTurns);
    return image.transformed(turn);
}

} // namespace velquin::wl
