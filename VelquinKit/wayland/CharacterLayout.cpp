/*
 * Reports a layout without keys, so a KeycodeMapper built on it finds no stroke and the typer
 * sends all but Return and Tab as text events.
 */
#include "wayland/CharacterLayout.h"

namespace velquin {

namespace {

class NoKeys final : public KeyboardLayoutSource {
public:
    QList<std::uint16_t> keyCodes() const override { return {}; }
    bool isKeypadKey(std::uint16_t) const override { return false; }
    Translation translate(std::uint16_t, ModifierState) const override { return {}; }
};

} // namespace

std::shared_ptr<const KeyboardLayoutSource> CharacterLayout::current() {
    static const auto none = std::make_shared<const NoKeys>();
    return none;
}

} // namespace velquin
