#pragma once

// The pointer of a headless GNOME desktop's seat, through Mutter's remote-control interface (no
// dialog for a program outside a sandbox): moved and clicked in the layout's logical pixels, as a
// mouse would.
//
// Mutter places a remote-control pointer absolutely only on a screen cast of its session, so this
// one moves relatively from a place it knows: the layout's top-left corner, where large motions
// up and to the left leave it.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QRect>
#include <algorithm>
#include <linux/input-event-codes.h>

namespace velquin::testing {

class MutterPointer {
public:
    /// A pointer over `layout`, the union of the monitors in logical pixels.
    MutterPointer(QDBusConnection bus, const QRect& layout)
        : bus_(std::move(bus)), layout_(layout) {
        const QDBusMessage created =
            bus_.call(QDBusMessage::createMethodCall(
                          "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                          "org.gnome.Mutter.RemoteDesktop", "CreateSession"),
                      QDBus::Block, 10000);
        if (created.type() != QDBusMessage::ReplyMessage || created.arguments().isEmpty())
            return;
        session_ = created.arguments().first().value<QDBusObjectPath>().path();
        valid_ = sessionCall("Start") && home();
    }
    ~MutterPointer() {
        if (!session_.isEmpty())
            sessionCall("Stop");
    }
    MutterPointer(const MutterPointer&) = delete;
    MutterPointer& operator=(const MutterPointer&) = delete;

    bool valid() const { return valid_; }

    /// Moves to `point` of the layout; true once the desktop has taken the motion.
    bool moveTo(const QPoint& point) {
        const QPoint target(std::clamp(point.x(), layout_.left(), layout_.right()),
                            std::clamp(point.y(), layout_.top(), layout_.bottom()));
        const QPoint step = target - position_;
        if (step.isNull())
            return true;
        if (!sessionCall("NotifyPointerMotionRelative", {double(step.x()), double(step.y())}))
            return false;
        position_ = target;
        return true;
    }
    /// Presses or releases the left button (or the right one).
    bool button(bool press, bool right = false) {
        return sessionCall("NotifyPointerButton", {int(right ? BTN_RIGHT : BTN_LEFT), press});
    }

private:
    /// Sends the pointer to the layout's top-left corner. Each motion alone takes it there from
    /// anywhere: the first of a new session may be lost.
    bool home() {
        const double far = -2.0 * (layout_.width() + layout_.height());
        for (int i = 0; i < 4; ++i) {
            if (!sessionCall("NotifyPointerMotionRelative", {far, far}))
                return false;
        }
        position_ = layout_.topLeft();
        return true;
    }

    bool sessionCall(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.gnome.Mutter.RemoteDesktop", session_,
                                           "org.gnome.Mutter.RemoteDesktop.Session", method);
        call.setArguments(arguments);
        return bus_.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
    }

    QDBusConnection bus_;
    QRect layout_;
    QString session_;
    QPoint position_;
    bool valid_ = false;
};

} // namespace velquin::testing
