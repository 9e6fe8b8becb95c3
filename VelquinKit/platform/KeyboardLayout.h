#pragma once

#include "platform/Modifiers.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace velquin {

/// One keyboard layout, asked what each key produces.
class KeyboardLayoutSource {
public:
    /// The modifier states a layout is asked about.
    enum class ModifierState { none, shift, levelThree, shiftLevelThree };

    struct Translation {
        bool succeeded = false;
        /// The key starts a dead-key sequence under these modifiers.
        bool deadKey = false;
        /// What the key types, in UTF-16 units.
        QString text;
    };

    virtual ~KeyboardLayoutSource() = default;
    /// The key codes of the keyboard, ascending.
    virtual QList<std::uint16_t> keyCodes() const = 0;
    /// Keys of the numeric keypad.
    virtual bool isKeypadKey(std::uint16_t keyCode) const = 0;
    virtual Translation translate(std::uint16_t keyCode, ModifierState state) const = 0;

    /// Every key that types `character` without modifiers, ascending (Escape is U+001B). By
    /// default the keys whose translation without modifiers is exactly that character.
    virtual QList<std::uint16_t> keyCodesFor(char32_t character) const;
    /// The bits that key events carry in their modifier state while `modifier` is held, in the
    /// session's own encoding; 0 when the layout does not say.
    virtual std::uint32_t modifierMask(Modifier modifier) const {
        Q_UNUSED(modifier);
        return 0;
    }
    /// The same for Num Lock, while it is on.
    virtual std::uint32_t numLockMask() const { return 0; }
};

/// The layout in use right now, and word when the user switches to another. Lives on the main
/// thread.
class KeyboardLayout : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    /// The current layout, or none when the system reports none.
    virtual std::shared_ptr<const KeyboardLayoutSource> current() = 0;

signals:
    /// After each switch of layout or change of the keyboard's mapping; `current` gives the new
    /// one.
    void changed();
};

} // namespace velquin
