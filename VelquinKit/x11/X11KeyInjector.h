#pragma once

#include "platform/KeyInjector.h"
#include "x11/X11ReceiverPing.h"
#include "x11/Xcb.h"

#include <QHash>
#include <QList>
#include <memory>

namespace velquin {

class X11SpareKeys;
class XkbKeymap;

/// Synthetic key events through the XTEST extension, on a connection of its own for each run.
///
/// Each stroke is sent with the server grabbed, right after reading the keyboard's state there:
/// when any key or modifier is down (the user pressing a shortcut, a key another program holds),
/// nothing is sent and the typer tries again later. No other client's key press can come between
/// the look and the stroke, so a typed "v" never arrives as Ctrl+V.
///
/// A character the layout has no key for is typed by binding its Unicode keysym, which every
/// toolkit reads, for a moment, to a spare
/// key code (one without any symbol) and pressing that key. Receivers read a key through the
/// keymap they hold when they get to it, so a binding must outlive the press until the receiver
/// has surely read it: characters are spread over the spare keys, a binding is reused when its
/// character comes again, and a key is bound to another character, or put back, only once the
/// receiving window has answered a _NET_WM_PING sent after the key's last press (it answers after
/// handling every event before it), or, for a window that does not answer pings, after a settle
/// time. A bound key produces its character on both levels, so that it needs no modifier and no
/// case conversion applies.
///
/// Caps Lock, when on, is switched off for the run and back on after it, so that letters arrive
/// as written. Everything is put back by `end`, whatever ended the run. The keys bound at any
/// moment are also written on the root window, so that a program that died while typing has its
/// bindings put back by `restoreLeftoverBindings` at the next start.
class X11KeyInjector final : public KeyInjector {
public:
    /// Lists the spare keys it binds for a moment in `spareKeys`.
    explicit X11KeyInjector(X11SpareKeys& spareKeys);
    ~X11KeyInjector() override;

    /// The root window property that lists the keys bound at the moment, as pairs of a key code
    /// and the keysym bound to it.
    static constexpr const char* bindingsProperty = "_VELQUIN_TYPING_KEYS";

    bool begin() override;
    void end() override;
    bool alive() override;
    std::optional<std::uint16_t> keyCode(NamedKey key) override;
    Delivery postKeys(const QList<KeyEvent>& events) override;
    Delivery postText(const QString& character, int& progress) override;
    void prepareText(const QStringList& upcoming) override;
    void interrupt() override;

    /// Key codes bound at the moment (for inspection).
    QList<std::uint16_t> boundKeyCodes() const;

    /// The keysym a key is bound to for a character: the character's Unicode keysym, which is
    /// its code point for Latin-1.
    static std::uint32_t keySymOf(char32_t character);

    /// Puts back the keys that a typing run left bound on `connection`'s display when its program
    /// ended without cleaning up: those the root window lists that still carry what was bound.
    /// Returns how many keys it put back.
    static int restoreLeftoverBindings(xcb_connection_t* connection);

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
    /// With the server grabbed: sends `events` when no key and no modifier is down.
    Delivery sendAtomically(const QList<KeyEvent>& events);

    X11SpareKeys& spareKeys_;
    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    std::shared_ptr<XkbKeymap> keymap_;
    QHash<NamedKey, std::uint16_t> namedKeys_;
    QList<Slot> slots_;
    QHash<std::uint32_t, int> slotOfSym_;
    /// The keysyms of the characters the typer announced, in order; `cursor_` is the next one.
    QList<std::uint32_t> upcoming_;
    qsizetype cursor_ = 0;
    bool capsLockWasOn_ = false;
    xcb_atom_t bindingsAtom_ = 0;
    double lastPress_ = -1e9;
    std::uint32_t lastPressMark_ = 0;
    X11ReceiverPing receiver_;
};

} // namespace velquin
