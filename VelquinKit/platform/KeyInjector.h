#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velquin {

/// Sends synthetic key events to whichever window has the keyboard focus. Used from one thread at
/// a time, between `begin` and `end`.
class KeyInjector {
public:
    enum class NamedKey { returnKey, tab, shift, levelThree };

    virtual ~KeyInjector() = default;

    /// Opens a run; false when no event can be sent at all.
    virtual bool begin() = 0;
    /// Closes the run and puts back everything it changed for a moment (key bindings, locks).
    virtual void end() = 0;
    /// Whether the connection to the display still stands.
    virtual bool alive() = 0;

    /// Modifier keys (Control, Alt, Shift, Super, AltGr...) held down right now.
    virtual bool modifiersHeld() = 0;
    /// The key code of a key the typer presses by name, in the layout in use.
    virtual std::optional<std::uint16_t> keyCode(NamedKey key) = 0;
    /// One key press or release, carrying `flags` (the stroke's modifier flags, for injectors that
    /// attach them to events). False when the event could not be made.
    virtual bool postKey(std::uint16_t keyCode, bool press, std::uint64_t flags) = 0;
    /// Types one user-perceived character that no key of the layout produces: a press and a
    /// release carrying its text. False when it could not be sent.
    virtual bool postText(const QString& character) = 0;
    /// The characters that will go through `postText` next, in order (each stretch follows the
    /// previous one), so that the injector can get ready for several at once.
    virtual void prepareText(const QStringList& upcoming) { Q_UNUSED(upcoming); }
};

} // namespace velquin
