#pragma once

#include "typing/TargetKeys.h"

#include <QString>
#include <optional>

namespace velquin {

/// The keys of a receiving window's layout, from the XKB names of that layout.
namespace XkbTargetKeys {

/// The layout `layout` (with `variant`) as xkbcommon compiles it from its names with the evdev
/// rules, the keyboard a guest system has by default: its key codes are the ones a virtual
/// machine or a remote console passes on. Characters come from the keys under no modifier,
/// Shift, AltGr (level 3) and the level-5 key where the layout has one, first found first; keypad
/// keys and keypad symbols are left out (the guest's Num Lock decides what they type). A character
/// only a dead key gives is typed as that dead key, then the key it combines with (a space for the
/// accent itself), as the guest composes it. None when xkbcommon cannot compile the names.
std::optional<TargetKeys> compile(const QString& layout, const QString& variant = {});

} // namespace XkbTargetKeys

} // namespace velquin
