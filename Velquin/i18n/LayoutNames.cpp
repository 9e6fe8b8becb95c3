#include "i18n/LayoutNames.h"

#include "i18n/Localization.h"
#include "xkb/XkbLayoutRegistry.h"

namespace velquin {

const XkbLayoutRegistry& LayoutNames::registry() {
    static const XkbLayoutRegistry layouts = XkbLayoutRegistry::load();
    return layouts;
}

QString LayoutNames::displayName(const XkbLayoutName& layout) {
    return registry().displayName(layout, interfaceLanguage());
}

} // namespace velquin
