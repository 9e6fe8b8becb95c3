/*
 * Chooses between Wayland, X11 and off-screen drawing from four environment variables and two
 * probes. The rules in chooseSession see the environment and the displays only through their
 * arguments, and probeSession supplies the real ones. A probe runs only when the choice reaches
 * it, the Wayland one before the X11 one.
 */
#include "app/SessionProbe.h"

#include "wayland/WaylandDisplay.h"
#include "x11/Xcb.h"

#include <QtGlobal>

namespace velquin {

SessionEnvironment SessionEnvironment::current() {
    return {qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
            qgetenv("QT_QPA_PLATFORM")};
}

SessionChoice chooseSession(const SessionEnvironment& environment,
                            const std::function<bool()>& waylandAnswers,
                            const std::function<bool()>& x11Answers) {
    if (environment.qtPlatform == "offscreen")
        return {SessionKind::offscreen, {}, {}};

    // Case is ignored. Another value, such as "tty" or none, leaves the choice to whether
    // WAYLAND_DISPLAY is set.
    const QByteArray type = environment.sessionType.toLower();
    bool wantsWayland = false;
    if (type == "wayland")
        wantsWayland = true;
    else if (type == "x11")
        wantsWayland = false;
    else
        wantsWayland = !environment.waylandDisplay.isEmpty();

    const QString display = QString::fromLocal8Bit(environment.display);
    if (wantsWayland) {
        // Used only in the messages; the probe gets the variable as it stands.
        const QString socket = environment.waylandDisplay.isEmpty()
                                   ? QStringLiteral("wayland-0")
                                   : QString::fromLocal8Bit(environment.waylandDisplay);
        if (waylandAnswers())
            return {SessionKind::wayland, {}, {}};
        // With type "wayland", a silent compositor and an answering display ":0", the result is
        // x11 with a note and no problem.
        if (!display.isEmpty() && x11Answers())
            return {SessionKind::x11,
                    {},
                    QStringLiteral("velquin: the Wayland compositor \"%1\" does not answer; "
                                   "Velquin runs on the X display \"%2\" instead, and reaches "
                                   "only its windows.")
                        .arg(socket, display)};
        // The kind is filled in even on failure, so it means something only while the problem is
        // empty.
        return {
            SessionKind::wayland,
            QStringLiteral("velquin: cannot connect to the Wayland compositor \"%1\".").arg(socket),
            {}};
    }
    if (display.isEmpty())
        return {SessionKind::x11,
                QStringLiteral("velquin: no graphical display (neither WAYLAND_DISPLAY nor DISPLAY "
                               "is set). Velquin is a desktop tray program and needs a Wayland or "
                               "an X11 session."),
                {}};
    if (!x11Answers())
        return {SessionKind::x11,
                QStringLiteral("velquin: cannot connect to the X display \"%1\".").arg(display),
                {}};
    return {SessionKind::x11, {}, {}};
}

SessionChoice probeSession() {
    const SessionEnvironment environment = SessionEnvironment::current();
    return chooseSession(
        environment, [&] { return wl::compositorReachable(environment.waylandDisplay); },
        [] { return bool(xcb::connect()); });
}

} // namespace velquin
