/*
 * Answers two questions by trying the server, not by assuming from its presence. Each answer first
 * rules out a Wayland session, then connects, and gives false at the first step that fails.
 * Injection needs both XTEST and XInput 2, while reading the screen is proved by fetching one
 * pixel. Connections and replies are held by owning pointers, so an early return frees them.
 */
#include "X11SessionAccess.h"

#include <QString>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

namespace velquin {

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

Connection connectToDisplay(int* screenNumber) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    // libxcb hands back an object even when connecting failed, so the error is asked for
    // separately; the owning pointer releases it either way.
    Connection connection(xcb_connect(nullptr, screenNumber));
    if (!connection || xcb_connection_has_error(connection.get()))
        return nullptr;
    return connection;
}

// The data belongs to the connection's cache and must not be freed, unlike the replies below.
bool hasExtension(xcb_connection_t* c, xcb_extension_t* extension) {
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(c, extension);
    return data && data->present;
}

} // namespace

// An unset variable reads as an empty string and so counts as not Wayland.
bool X11SessionAccess::isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE")
               .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

bool X11SessionAccess::inputInjectionAvailable() {
    if (isWaylandSession())
        return false;
    int screen = 0;
    Connection c = connectToDisplay(&screen);
    if (!c || !hasExtension(c.get(), &xcb_test_id) || !hasExtension(c.get(), &xcb_input_id))
        return false;

    std::unique_ptr<xcb_test_get_version_reply_t, decltype(&std::free)> test(
        xcb_test_get_version_reply(c.get(), xcb_test_get_version(c.get(), 2, 2), nullptr),
        &std::free);
    std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> xi(
        xcb_input_xi_query_version_reply(c.get(), xcb_input_xi_query_version(c.get(), 2, 2),
                                         nullptr),
        &std::free);
    // A missing reply means the request failed. The server may answer with a lower version than
    // the 2.2 asked for, hence the check of the major number.
    return test && xi && xi->major_version >= 2;
}

bool X11SessionAccess::screenReadable() {
    if (isWaylandSession())
        return false;
    int screenNumber = 0;
    Connection c = connectToDisplay(&screenNumber);
    if (!c)
        return false;
    // The screen number comes from the display name: ":0.1" gives 1, so one step is taken. A
    // number past the last screen leaves `rem` at 0 and the answer is no.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return false;
    const xcb_window_t root = it.data->root;
    // A single pixel at the corner is enough: the reply is null when the server refuses the
    // request, and the pixel's value is not looked at.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            c.get(), xcb_get_image(c.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, 1, 1, ~0u),
            nullptr),
        &std::free);
    return image != nullptr;
}

} // namespace velquin
