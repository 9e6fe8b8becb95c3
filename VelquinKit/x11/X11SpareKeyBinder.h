#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace velquin {

class X11ReceiverPing;
class X11SpareKeys;

/// Binds characters that the layout has no key for to spare key codes (ones without any symbol),
/// for a moment, so that the key injector can press them.
///
/// A character is bound through its Unicode keysym, which every toolkit reads. Receivers read a
/// key through the keymap they hold when they get to it, so a binding must outlive the press
/// until the receiver has surely read it: characters are spread over the spare keys, a binding is
/// reused when its character comes again, and a key is bound to another character, or put back,
/// only once the receiver has read its last press (as `X11ReceiverPing` tells). A bound key
/// produces its character on both levels, so that it needs no modifier and no case conversion
/// applies.
///
/// The keys bound at any moment are listed in the `X11SpareKeys` given, and written on the root
/// window, so that a program that died while typing has its bindings put back by
/// `restoreLeftoverBindings` at the next start.
class X11SpareKeyBinder {
public:
    /// The root window property that lists the keys bound at the moment, as pairs of a key code
    /// and the keysym bound to it.
    static constexpr const char* bindingsProperty = "_VELQUIN_TYPING_KEYS";

    /// A key bound to a character, to be pressed.
    struct Key {
        std::uint16_t keyCode = 0;
        std::uint32_t keySym = 0;
        /// Where the character stands among the characters announced, or -1.
        qsizetype position = -1;
    };

    /// Lists the keys it binds in `spareKeys`; waits for `receiver` to read a key before it
    /// binds the key again.
    X11SpareKeyBinder(X11SpareKeys& spareKeys, X11ReceiverPing& receiver);
    X11SpareKeyBinder(const X11SpareKeyBinder&) = delete;
    X11SpareKeyBinder& operator=(const X11SpareKeyBinder&) = delete;

    /// The keysym a key is bound to for a character: the character's Unicode keysym, which is
    /// its code point for Latin-1.
    static std::uint32_t keySymOf(char32_t character);

    /// Puts back the keys that a typing run left bound on `connection`'s display when its program
    /// ended without cleaning up: those the root window lists that still carry what was bound.
    /// Returns how many keys it put back.
    static int restoreLeftoverBindings(xcb_connection_t* connection);

    /// Starts a run on `connection`, which must stay open until `end`, with `spareKeyCodes` to
    /// bind.
    void begin(xcb_connection_t* connection, xcb_window_t root,
               const QList<std::uint16_t>& spareKeyCodes);
    /// Puts back every key bound, once the receiver has read them; `lastPress` is when the last
    /// key of the run, bound or not, went out.
    void end(double lastPress);

    /// The characters that come next, after those announced before.
    void prepare(const QStringList& upcoming);
    /// The key bound to `sym`, binding it first if need be (with the next characters that need a
    /// key too); none when no key could be had.
    std::optional<Key> keyFor(std::uint32_t sym);
    /// `key` was pressed at `when`.
    void pressed(const Key& key, double when);

    /// Key codes bound at the moment.
    QList<std::uint16_t> boundKeyCodes() const;

private:
    struct Slot {
        std::uint16_t keyCode = 0;
        std::uint32_t keySym = 0; // 0: free
        double lastUse = -1e9;
        /// Pings sent before the key's last press: a later one answered means the key was read.
        std::uint32_t pressMark = 0;
    };

    /// Binds `sym` to a key, with the next characters that need one too; false when no key
    /// could be had.
    bool bindFor(std::uint32_t sym);
    /// The slot to bind `sym` to, or -1: a free one, else the one whose character comes again
    /// last. With `mayWait`, also one the receiver has not read yet.
    int chooseSlot(std::uint32_t sym, const QSet<std::uint32_t>& batch, bool mayWait);
    /// Where `sym` comes next in the characters still to type, or the largest index: never.
    qsizetype nextUse(std::uint32_t sym) const;
    void writeMapping(const QList<Slot*>& keys);
    /// Lists the bindings of the moment on the root window (none: removes the list).
    void recordBindings();

    X11SpareKeys& spareKeys_;
    X11ReceiverPing& receiver_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t bindingsAtom_ = 0;
    QList<Slot> slots_;
    QHash<std::uint32_t, int> slotOfSym_;
    /// The keysyms of the characters the typer announced, in order; `cursor_` is the next one.
    QList<std::uint32_t> upcoming_;
    qsizetype cursor_ = 0;
    /// Pings sent before the last press of a bound key.
    std::uint32_t lastPressMark_ = 0;
};

} // namespace velquin
