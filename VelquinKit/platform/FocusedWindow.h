#pragma once

#include <QStringList>

namespace velquin {

/// The window that has the keyboard focus now, as its application names its windows.
class FocusedWindow {
public:
    virtual ~FocusedWindow() = default;
    /// The names of the focused window's class: the application's instance name and its class
    /// name ("virt-manager", "Virt-manager"); empty when no window has the focus, or the session
    /// does not tell. Safe to call from any thread.
    virtual QStringList windowClass() = 0;
    /// Whether the session tells which window has the focus at all.
    virtual bool offered() const { return true; }
};

} // namespace velquin
