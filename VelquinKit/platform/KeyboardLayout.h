#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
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
};

/// The layout in use right now, and word when the user switches to another.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    /// The current layout, or none when the system reports none.
    virtual std::shared_ptr<const KeyboardLayoutSource> current() = 0;
    /// `handler` is called on the main thread after each switch; an empty handler stops it.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace velquin
