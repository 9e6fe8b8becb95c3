#pragma once

#include "platform/TaskbarPresence.h"

#include <QObject>

class QWindow;

namespace velquin {

/// Keeps the program's windows out of the task bar and pager while it is an accessory, through
/// the window manager's _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER states.
///
/// Every top-level window follows the policy, those open now and those shown later.
class X11TaskbarPresence final : public QObject, public TaskbarPresence {
    Q_OBJECT
public:
    explicit X11TaskbarPresence(Policy initial = Policy::accessory, QObject* parent = nullptr);

    Policy policy() const override { return policy_; }
    void setPolicy(Policy policy) override;
    void activate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWindow* window) const;

    Policy policy_;
};

} // namespace velquin
