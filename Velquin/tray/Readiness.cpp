/*
 * Asks for typing readiness on refresh, repeats that every 5000 ms while the answer is no, and
 * announces changes; the owner must call refresh once to begin.
 */
#include "tray/Readiness.h"

#include "permissions/Permissions.h"

namespace velquin {

Readiness::Readiness(Permissions& permissions, QObject* parent)
    : QObject(parent), permissions_(permissions) {
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &Readiness::refresh);
}

void Readiness::refresh() {
    const bool ready = permissions_.typingReady();
    if (ready)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
    // Before the first refresh ready_ is empty and equals neither value, so even an initial false
    // is announced.
    if (ready_ == ready)
        return;
    ready_ = ready;
    emit changed(ready);
}

} // namespace velquin
