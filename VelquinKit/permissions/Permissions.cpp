#include "Permissions.h"

#include "platform/SessionAccess.h"
#include "platform/UrlOpener.h"

#include <utility>

namespace velquin {

Permissions::Permissions(SessionAccess& session, UrlOpener& opener, QUrl accessibilityHelp,
                         QUrl screenRecordingHelp)
    : session_(session), opener_(opener), accessibilityHelp_(std::move(accessibilityHelp)),
      screenRecordingHelp_(std::move(screenRecordingHelp)) {}

bool Permissions::accessibilityGranted() const {
    return session_.inputInjectionAvailable();
}

void Permissions::requestAccessibility() const {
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
    return accessibilityGranted() && typingConsent() != SessionAccess::Consent::refused;
}

bool Permissions::screenRecordingGranted() const {
    return session_.screenReadable();
}

bool Permissions::requestScreenRecording() const {
    // Where the desktop asks (a portal's screenshots), a refusal is forgotten so that it asks
    // again at the next capture; elsewhere there is no prompt. The answer is whether the screen
    // can be read now.
    session_.askScreenConsent();
    return session_.screenReadable();
}

void Permissions::openAccessibilitySettings() const {
    openHelp(accessibilityHelp_);
}

void Permissions::openScreenRecordingSettings() const {
    openHelp(screenRecordingHelp_);
}

void Permissions::openHelp(const QUrl& url) const {
    if (!url.isValid() || url.isEmpty())
        return;
    opener_.open(url);
}

} // namespace velquin
