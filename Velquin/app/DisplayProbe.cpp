/*
 * Finds out whether an X display can be used, from cheapest test to dearest: the platform Qt was
 * told to use, then DISPLAY, then a real connection. The first failure decides the message.
 */
#include "app/DisplayProbe.h"

#include "x11/Xcb.h"

#include <QtGlobal>

namespace velquin {

QString displayProblem() {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        // WAYLAND_DISPLAY changes only the wording; an empty DISPLAY is a problem either way.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return QStringLiteral("velquin: this Wayland session offers no X11 display (DISPLAY is "
                                  "not set). Velquin needs an X11 session, or Xwayland.");
        return QStringLiteral("velquin: no graphical display (DISPLAY is not set). Velquin is a "
                              "desktop tray program and needs an X11 session.");
    }
    if (!xcb::connect())
        return QStringLiteral("velquin: cannot connect to the X display \"%1\".")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

} // namespace velquin
