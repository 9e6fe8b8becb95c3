/*
 * Searches a layout backwards, from character to keys, by translating each key code unmodified.
 */
#include "KeyboardLayout.h"

namespace velquin {

QList<std::uint16_t> KeyboardLayoutSource::keyCodesFor(char32_t character) const {
    // A character above U+FFFF becomes two UTF-16 units, so whole strings are compared.
    const QString wanted = QString::fromUcs4(&character, 1);
    QList<std::uint16_t> found;
    for (std::uint16_t keyCode : keyCodes()) {
        const Translation translation = translate(keyCode, ModifierState::none);
        if (translation.succeeded && !translation.deadKey && translation.text == wanted)
            found << keyCode;
    }
    return found;
}

} // namespace velquin
