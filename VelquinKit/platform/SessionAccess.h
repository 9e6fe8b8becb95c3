#pragma once

namespace velquin {

/// What the desktop session lets this process do. Every call asks the session again.
class SessionAccess {
public:
    /// The user's consent to typing into other applications, where the desktop asks for it.
    enum class Consent {
        notNeeded, ///< nothing to ask: the session lets Velquin type
        notAsked,  ///< the desktop asks the first time Velquin types
        granted,   ///< given, and kept by the desktop
        refused,   ///< refused in the desktop's dialog, or withdrawn
    };

    /// How Velquin's keys reach other applications.
    enum class TypingRoute {
        x11,             ///< the X server's test extension
        virtualKeyboard, ///< the compositor's virtual keyboard (wlroots)
        portal,          ///< the desktop portal's remote desktop keyboard, with the user's consent
        none,            ///< the desktop offers no way
    };

    virtual ~SessionAccess() = default;
    /// Synthetic key events can reach other applications and global key presses can be watched.
    virtual bool inputInjectionAvailable() = 0;
    /// The pixels of the screen can be read.
    virtual bool screenReadable() = 0;
    virtual TypingRoute typingRoute() { return TypingRoute::x11; }
    /// The user's consent to typing, where the desktop asks for it.
    virtual Consent typingConsent() { return Consent::notNeeded; }
    /// Asks for the consent again: the desktop shows its dialog.
    virtual void askTypingConsent() {}
    /// Whether the desktop keeps the consent from one session to the next (else it asks at the
    /// first typing of every session).
    virtual bool typingConsentKept() { return true; }
    /// Where the user refused the desktop's screenshots to Velquin: lets the desktop ask again
    /// at the next capture.
    virtual void askScreenConsent() {}
};

} // namespace velquin
