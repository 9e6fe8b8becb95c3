#pragma once

#include "platform/TaskbarPresence.h"

#include <QObject>

class QWindow;

namespace velquin {

/// Keeps the program's windows out of the task bar and pager while they are hidden from it,
/// through the window manager's _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER states.
///
/// Every top-level window follows the choice, those open now and those shown later.
class X11TaskbarPresence final : public QObject, public TaskbarPresence {
    Q_OBJECT
public:
    explicit X11TaskbarPresence(Presence initial = Presence::hidden, QObject* parent = nullptr);

    Presence presence() const override { return presence_; }
    void setPresence(Presence presence) override;
    void activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWindow* window) const;

    Presence presence_;
};

} // namespace velquin
