#include "Permissions.h"

#include "platform/SessionAccess.h"
#include "platform/UrlOpener.h"

#include <utility>

namespace velquin {

Permissions::Permissions(SessionAccess& session, UrlOpener& opener, QUrl typingAccessHelp,
                         QUrl screenAccessHelp)
    : session_(session), opener_(opener), typingAccessHelp_(std::move(typingAccessHelp)),
      screenAccessHelp_(std::move(screenAccessHelp)) {}

bool Permissions::typingAccessGranted() const {
    return session_.inputInjectionAvailable();
}

void Permissions::requestTypingAccess() const {
    // X11: nobody can grant input injection from inside the session, there is no prompt to
    // raise. Wayland's portals ask the user in a dialog of the desktop's.
    session_.askTypingConsent();
}

SessionAccess::Consent Permissions::typingConsent() const {
    return session_.typingConsent();
}

bool Permissions::typingConsentKept() const {
    return session_.typingConsentKept();
}

SessionAccess::TypingRoute Permissions::typingRoute() const {
    return session_.typingRoute();
}

bool Permissions::typingReady() const {
    return typingAccessGranted() && typingConsent() != SessionAccess::Consent::refused;
}

bool Permissions::screenAccessGranted() const {
    return session_.screenReadable();
}

bool Permissions::requestScreenAccess() const {
    // Where the desktop asks (a portal's screenshots), a refusal is forgotten so that it asks
    // again at the next capture; elsewhere there is no prompt. The answer is whether the screen
    // can be read now.
    session_.askScreenConsent();
    return session_.screenReadable();
}

void Permissions::openTypingAccessHelp() const {
    openHelp(typingAccessHelp_);
}

void Permissions::openScreenAccessHelp() const {
    openHelp(screenAccessHelp_);
}

void Permissions::openHelp(const QUrl& url) const {
    if (!url.isValid() || url.isEmpty())
        return;
    opener_.open(url);
}

} // namespace velquin
