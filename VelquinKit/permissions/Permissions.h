#pragma once

#include "platform/SessionAccess.h"

#include <QUrl>

namespace velquin {

class UrlOpener;

/// The two things Velquin needs from the desktop session, checked and asked for.
///
/// Typing access is whether typed keys can reach other applications (an X11 session whose server
/// offers XTEST and XInput 2, a compositor's virtual keyboard, the desktop portal's keyboard);
/// screen access is whether the screen can be read. An X11 session has nothing to ask the user
/// for, so the prompts only re-check; the help actions open a page that explains what is missing
/// and how to get it. Nothing is cached: every call asks the session again.
class Permissions {
public:
    Permissions(SessionAccess& session, UrlOpener& opener, QUrl typingAccessHelp,
                QUrl screenAccessHelp);

    bool typingAccessGranted() const;
    void requestTypingAccess() const;
    /// The user's consent to typing, where the desktop asks for it (Wayland's portals).
    SessionAccess::Consent typingConsent() const;
    /// Whether the desktop keeps the consent from one session to the next.
    bool typingConsentKept() const;
    /// How Velquin's keys reach other applications in this session.
    SessionAccess::TypingRoute typingRoute() const;
    /// Whether Velquin can type now: the session lets it, and the user did not refuse. A refusal
    /// does not stop a run, which asks the desktop again.
    bool typingReady() const;
    bool screenAccessGranted() const;
    bool requestScreenAccess() const;
    void openTypingAccessHelp() const;
    void openScreenAccessHelp() const;

private:
    void openHelp(const QUrl& url) const;

    SessionAccess& session_;
    UrlOpener& opener_;
    QUrl typingAccessHelp_;
    QUrl screenAccessHelp_;
};

} // namespace velquin
