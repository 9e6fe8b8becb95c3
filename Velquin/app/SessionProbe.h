#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace velquin {

/// The kind of graphical session Velquin runs in, which decides its back ends.
enum class SessionKind { x11, wayland, offscreen };

/// What the environment says of the session.
struct SessionEnvironment {
    QByteArray sessionType;    ///< XDG_SESSION_TYPE
    QByteArray waylandDisplay; ///< WAYLAND_DISPLAY
    QByteArray display;        ///< DISPLAY
    QByteArray qtPlatform;     ///< QT_QPA_PLATFORM

    static SessionEnvironment current();
};

/// The session chosen, or why there is none (`problem`, in words for the terminal). `note` tells
/// of a fallback the user may want to know about.
struct SessionChoice {
    SessionKind kind = SessionKind::x11;
    QString problem;
    QString note;
};

/// Chooses the session: XDG_SESSION_TYPE, else WAYLAND_DISPLAY, else DISPLAY. A Wayland session
/// whose compositor does not answer falls back to its X11 display when that one answers (Xwayland).
SessionChoice chooseSession(const SessionEnvironment& environment,
                            const std::function<bool()>& waylandAnswers,
                            const std::function<bool()>& x11Answers);

/// The same with the real environment and displays.
SessionChoice probeSession();

} // namespace velquin
