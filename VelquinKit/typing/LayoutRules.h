#pragma once

#include "xkb/XkbLayoutName.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velquin {

/// "Windows of this application receive this layout": how the user says which windows (a
/// virtual machine's viewer, a remote console) read keys with another layout than this
/// computer's.
struct LayoutRule {
    /// The application's name for its windows (WM_CLASS), as the window that had the focus gave it.
    QString windowClass;
    XkbLayoutName layout;
    friend bool operator==(const LayoutRule&, const LayoutRule&) = default;
};

namespace LayoutRules {

/// The layout of the first rule that names the window: either name of its class, case aside.
std::optional<XkbLayoutName> layoutFor(const QList<LayoutRule>& rules,
                                       const QStringList& windowClass);

} // namespace LayoutRules

} // namespace velquin
