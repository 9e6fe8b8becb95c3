#pragma once

#include <atomic>
#include <cstdint>
#include <xcb/xcb.h>

namespace velquin {

/// Tells when the window that receives the typed keys has read them, through _NET_WM_PING.
///
/// A window answers a ping after handling every event sent before it, so a key pressed before a
/// ping that was answered has been read. A window that does not answer pings, or that stopped
/// answering them, is given a settle time after the press instead.
///
/// Pings are counted: `mark` is the number sent so far, which a caller notes at a press and later
/// hands to `isRead` or `waitUntilRead`.
class X11ReceiverPing {
public:
    /// Time a key keeps its binding after its last press, before it may change again, when the
    /// receiving window does not answer pings.
    static constexpr double settleSeconds = 0.25;
    /// Time after which a window that stopped answering pings is treated as one that never did.
    static constexpr double pingTimeoutSeconds = 2.0;
    /// Time given to a window that does not answer pings to take in new bindings before the
    /// first press of one of them.
    static constexpr double bindingPauseSeconds = 0.003;
    /// How long a window that answers pings is waited for to take in new bindings.
    static constexpr double bindingTimeoutSeconds = 0.01;

    /// Finds the receiver, from the window that has the keyboard focus up to its top level below
    /// `root`: the first that takes pings. Its answers come to `connection`, which must stay open
    /// until `end`.
    void begin(xcb_connection_t* connection, xcb_window_t root);
    void end();

    /// Whether the receiver takes pings.
    bool hasTarget() const { return target_ != 0; }
    /// Pings sent so far: a key pressed now has been read once a later one is answered.
    std::uint32_t mark() const { return sent_; }

    /// Takes in the answers that have come.
    void readAnswers();
    /// Sends a ping unless one is waiting for its answer, so that answers follow the typing
    /// without being waited for.
    void pingUnlessInFlight();

    /// Whether the receiver has read a key pressed at `pressTime`, with `mark` pings sent by then.
    bool isRead(std::uint32_t mark, double pressTime) const;
    /// Waits until the receiver has read a key pressed at `pressTime`, with `mark` pings sent by
    /// then.
    void waitUntilRead(std::uint32_t mark, double pressTime);
    /// Lets the receiver take in a change of the keymap before the first press of a new binding:
    /// a window that answers pings has once it answers one sent now (waited for no longer than
    /// `bindingTimeoutSeconds`); others get a pause of `bindingPauseSeconds`.
    void waitForKeymapChange();

    /// Ends every wait at once and for good. May be called from any thread.
    void interrupt() { interrupted_ = true; }

private:
    bool alive() const;
    xcb_window_t findTarget();
    void send();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t target_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t netWmPing_ = 0;
    std::uint32_t sent_ = 0;
    std::uint32_t answered_ = 0;
    double lastAnswer_ = 0;
    std::atomic<bool> interrupted_{false};
};

} // namespace velquin
