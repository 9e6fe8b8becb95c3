#pragma once

#include "typing/KeyboardTyper.h"
#include "typing/LayoutRules.h"
#include "typing/TargetKeys.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace velquin {

class FocusedWindow;

/// Which layout the window that receives a run reads its keys with: the one a command asked
/// for, else the rule for the application whose window has the focus once the run's wait is
/// over, else the layout chosen in the settings, else this computer's (none).
///
/// Layouts are compiled once and kept. A layout that cannot be compiled (a name from an older
/// version, or a layout this system does not have) gives this computer's instead, and is told
/// once (`takeUnknown`).
class ReceivingLayout {
public:
    using Compile = std::function<std::optional<TargetKeys>(const XkbLayoutName&)>;

    ReceivingLayout(FocusedWindow& focusedWindow, Compile compile);

    /// The choice for one run, asked on the typer's thread: `forced` (a command's), else the
    /// rule of `rules` for the focused window, else `chosen`.
    KeyboardTyper::TargetChoice choiceFor(std::optional<XkbLayoutName> forced,
                                          std::optional<XkbLayoutName> chosen,
                                          QList<LayoutRule> rules) const;
    /// The keys of `layout`, compiled now or before; none when it cannot be compiled. Safe from
    /// any thread.
    std::shared_ptr<const TargetKeys> keys(const XkbLayoutName& layout) const;
    /// The layouts asked for that could not be compiled and were not told yet.
    QStringList takeUnknown();

private:
    struct Compiled {
        std::mutex lock;
        QHash<QString, std::shared_ptr<const TargetKeys>> keys;
        QSet<QString> unknown;
        QStringList untold;
    };

    FocusedWindow& focusedWindow_;
    Compile compile_;
    std::shared_ptr<Compiled> compiled_ = std::make_shared<Compiled>();
};

} // namespace velquin
