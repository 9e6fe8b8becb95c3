#pragma once

#include "platform/KeyboardLayout.h"

namespace velquin {

/// The layout the typer sees on Wayland, where Velquin hands over characters rather than keys: the
/// compositor, or Velquin's own keymap, finds the key for each. It has no key, so every character
/// takes the injector's text path.
class CharacterLayout final : public KeyboardLayout {
    Q_OBJECT
public:
    using KeyboardLayout::KeyboardLayout;
    std::shared_ptr<const KeyboardLayoutSource> current() override;
};

} // namespace velquin
