#pragma once

#include "platform/Modifiers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velquin {

/// One press or release of a key, with the modifiers of the stroke it belongs to.
struct KeyEvent {
    std::uint16_t keyCode = 0;
    bool press = true;
    Modifiers modifiers;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

/// Sends synthetic key events to whichever window has the keyboard focus. Used from one thread at
/// a time, between `begin` and `end`.
class KeyInjector {
public:
    enum class NamedKey { returnKey, tab, shift, levelThree };

    /// What became of keys handed over to be sent.
    enum class Delivery {
        sent,   ///< everything went out
        held,   ///< a key or a modifier is held down right now: nothing went out, try again
        failed, ///< nothing can be sent any more (the display is gone)
    };

    virtual ~KeyInjector() = default;

    /// Opens a run; false when no event can be sent at all.
    virtual bool begin() = 0;
    /// Closes the run and puts back everything it changed for a moment (key bindings, locks).
    virtual void end() = 0;
    /// Whether the connection to the display still stands.
    virtual bool alive() = 0;

    /// The key code of a key the typer presses by name, in the layout in use.
    virtual std::optional<std::uint16_t> keyCode(NamedKey key) = 0;
    /// Sends the events of one stroke as one step that nobody else's key press can come into: only
    /// when no key and no modifier is held down at that moment (one held would change what the
    /// stroke types, or take it away from the focused window), else nothing and `held`.
    virtual Delivery postKeys(const QList<KeyEvent>& events) = 0;
    /// Types one user-perceived character that no key of the layout produces, code point by code
    /// point, each under the same condition as `postKeys`. `progress` counts the code points typed
    /// already: it starts at 0 and moves past each one sent, so that after `held` the same call
    /// goes on where it stopped. A code point that cannot be typed at all is passed over.
    virtual Delivery postText(const QString& character, int& progress) = 0;
    /// The characters of `text` that no run could type, each once, in the order they first come:
    /// where the desktop types through its own keyboard layout, those the layout lacks (it would
    /// drop them and type the rest). Empty when every character can be typed.
    virtual QString lacking(const QString& text) {
        Q_UNUSED(text);
        return {};
    }
    /// Whether `postText` can type a character that no key of the layout gives (an X server with
    /// no spare key code left cannot: the characters the layout lacks would be dropped).
    virtual bool typesAnyCharacter() { return true; }
    /// The characters that will go through `postText` next, in order (each stretch follows the
    /// previous one), so that the injector can get ready for several at once.
    virtual void prepareText(const QStringList& upcoming) { Q_UNUSED(upcoming); }
    /// The keys of this run are those of another layout than the desktop's, whose keymap this is
    /// (XKB's text form): an injector that sends a keymap of its own with its keys sends this one
    /// for the rest of the run. False when it could not. Called after `begin`.
    virtual bool useKeymap(const QByteArray& keymap) {
        Q_UNUSED(keymap);
        return true;
    }
    /// Ends every wait of the injector at once and for good (the program is quitting); `end` still
    /// puts the keyboard back. May be called from any thread.
    virtual void interrupt() {}
};

} // namespace velquin
