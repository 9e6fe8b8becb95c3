/*
 * Scans the rules in list order to find a window's layout.
 */
#include "typing/LayoutRules.h"

namespace velquin {

std::optional<XkbLayoutName> LayoutRules::layoutFor(const QList<LayoutRule>& rules,
                                                    const QStringList& windowClass) {
    for (const LayoutRule& rule : rules) {
        // Compares whole names: a rule for "term" misses "xterm".
        if (windowClass.contains(rule.windowClass, Qt::CaseInsensitive))
            return rule.layout;
    }
    return std::nullopt;
}

} // namespace velquin
