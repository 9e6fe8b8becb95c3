#include "typing/ReceivingLayout.h"

#include "platform/FocusedWindow.h"

namespace velquin {

ReceivingLayout::ReceivingLayout(FocusedWindow& focusedWindow, Compile compile)
    : focusedWindow_(focusedWindow), compile_(std::move(compile)) {}

KeyboardTyper::TargetChoice ReceivingLayout::choiceFor(std::optional<XkbLayoutName> forced,
                                                       std::optional<XkbLayoutName> chosen,
                                                       QList<LayoutRule> rules) const {
    return [this, forced, chosen, rules]() -> std::shared_ptr<const TargetKeys> {
        std::optional<XkbLayoutName> layout = forced;
        if (!layout && !rules.isEmpty())
            layout = LayoutRules::layoutFor(rules, focusedWindow_.windowClass());
        if (!layout)
            layout = chosen;
        return layout ? keys(*layout) : nullptr;
    };
}

std::shared_ptr<const TargetKeys> ReceivingLayout::keys(const XkbLayoutName& layout) const {
    const QString name = layout.toString();
    {
        std::lock_guard guard(compiled_->lock);
        if (const auto known = compiled_->keys.constFind(name); known != compiled_->keys.cend())
            return *known;
        if (compiled_->unknown.contains(name))
            return nullptr;
    }
    // Compiled without the lock: a few milliseconds, and never twice for long.
    std::optional<TargetKeys> compiled = compile_ ? compile_(layout) : std::nullopt;
    std::lock_guard guard(compiled_->lock);
    if (!compiled) {
        if (!compiled_->unknown.contains(name)) {
            compiled_->unknown.insert(name);
            compiled_->untold << name;
        }
        return nullptr;
    }
    auto keys = std::make_shared<const TargetKeys>(*std::move(compiled));
    compiled_->keys.insert(name, keys);
    return keys;
}

QStringList ReceivingLayout::takeUnknown() {
    std::lock_guard guard(compiled_->lock);
    return std::exchange(compiled_->untold, {});
}

} // namespace velquin
