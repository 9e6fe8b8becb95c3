#pragma once

#include "xkb/XkbLayoutName.h"

#include <QString>

namespace velquin {

class XkbLayoutRegistry;

/// The keyboard layouts as the interface names them, in its language ("Français (AZERTY)").
namespace LayoutNames {

/// Every layout the system describes, read once on first use; on the main thread.
const XkbLayoutRegistry& registry();
/// `layout`'s name in the interface language, else its XKB name.
QString displayName(const XkbLayoutName& layout);

} // namespace LayoutNames

} // namespace velquin
