#pragma once

#include "platform/KeyInjector.h"
#include "x11/X11ReceiverPing.h"
#include "x11/X11SpareKeyBinder.h"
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
/// A character the layout has no key for is typed on a spare key bound to it for a moment
/// (`X11SpareKeyBinder`), which keeps its binding until the receiving window has read its press
/// (`X11ReceiverPing`).
///
/// Caps Lock, when on, is switched off for the run and back on after it, so that letters arrive
/// as written. Everything is put back by `end`, whatever ended the run.
class X11KeyInjector final : public KeyInjector {
public:
    /// Lists the spare keys it binds for a moment in `spareKeys`.
    explicit X11KeyInjector(X11SpareKeys& spareKeys);
    ~X11KeyInjector() override;

    bool begin() override;
    void end() override;
    bool alive() override;
    std::optional<std::uint16_t> keyCode(NamedKey key) override;
    Delivery postKeys(const QList<KeyEvent>& events) override;
    Delivery postText(const QString& character, int& progress) override;
    void prepareText(const QStringList& upcoming) override;
    /// Whether the keymap has a key code with no symbols, to bind a character to for a moment.
    bool typesAnyCharacter() override;
    void interrupt() override;

    /// Key codes bound at the moment (for inspection).
    QList<std::uint16_t> boundKeyCodes() const;

private:
    /// With the server grabbed: sends `events` when no key and no modifier is down.
    Delivery sendAtomically(const QList<KeyEvent>& events);

    xcb::Connection connection_;
    std::shared_ptr<XkbKeymap> keymap_;
    QHash<NamedKey, std::uint16_t> namedKeys_;
    bool capsLockWasOn_ = false;
    /// When the last key went out.
    double lastPress_ = -1e9;
    X11ReceiverPing receiver_;
    X11SpareKeyBinder binder_;
};

} // namespace velquin
