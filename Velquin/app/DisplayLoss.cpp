#include "app/DisplayLoss.h"

#include "wayland/WaylandDisplay.h"
#include "x11/Xcb.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace velquin {

namespace {

// A connection of Velquin's own to the display, left idle (nothing is asked on it, so nothing
// comes): at the end it tells whether the display is still there.
xcb::Connection* x11 = nullptr;
wl::Display* wayland = nullptr;

void atEnd() {
    // One thread at a time, the first to find the display gone ending the program.
    static std::mutex checking;
    const std::lock_guard guard(checking);
    bool gone = false;
    const char* what = "";
    if (x11 && x11->get()) {
        xcb_connection_t* c = x11->get();
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        gone = xcb_connection_has_error(c) != 0;
        what = "the X server";
    } else if (wayland && wayland->valid()) {
        gone = !wayland->roundtrip();
        what = "the Wayland compositor";
    }
    if (!gone)
        return;
    // Said once, whichever thread of Qt's found it first.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        // Qt's own line about the X server ends without a line break.
        std::fprintf(stderr, "%svelquin: %s went away; Velquin quits.\n", x11 ? "\n" : "", what);
        std::fflush(stderr);
    }
    // The connections and the rest go with the process: nothing more is run.
    ::_exit(displayGoneStatus);
}

QtMessageHandler previousHandler = nullptr;

/// Qt's Wayland plugin ends the program with _exit() once it has said why, past every exit
/// handler: the moment it says so is the last one Velquin has.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection")))
        atEnd();
}

} // namespace

void watchForDisplayLoss(SessionKind kind) {
    if (kind == SessionKind::x11) {
        static xcb::Connection connection = xcb::connect();
        x11 = &connection;
    } else if (kind == SessionKind::wayland) {
        static wl::Display display;
        wayland = &display;
        previousHandler = qInstallMessageHandler(handleMessage);
    } else {
        return;
    }
    std::atexit(atEnd);
}

} // namespace velquin
