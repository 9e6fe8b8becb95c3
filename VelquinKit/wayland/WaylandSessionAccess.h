#pragma once

#include "platform/SessionAccess.h"

#include <functional>

namespace velquin {

/// What a Wayland session lets Velquin do: typing where the desktop offers a way to type into
/// other applications (what a compositor offers stays for its session, so it is asked once, when
/// the back ends are chosen), with the user's consent where the desktop asks for it; reading the
/// screen where the compositor offers a way.
class WaylandSessionAccess final : public SessionAccess {
public:
    /// Where the desktop asks the user, `consent` says what they answered and `ask` asks again.
    /// `kept`: whether the desktop keeps the consent from one session to the next.
    /// How the screen is read: whether it can be now, and how to let the desktop ask again.
    struct Screen {
        std::function<bool()> readable;
        std::function<void()> askAgain;
    };

    explicit WaylandSessionAccess(TypingRoute route, Screen screen,
                                  std::function<Consent()> consent = {},
                                  std::function<void()> ask = {}, bool kept = true)
        : route_(route), screen_(std::move(screen)), consent_(std::move(consent)),
          ask_(std::move(ask)), kept_(kept) {}
    bool inputInjectionAvailable() override { return route_ != TypingRoute::none; }
    TypingRoute typingRoute() override { return route_; }
    bool screenReadable() override { return screen_.readable && screen_.readable(); }
    void askScreenConsent() override {
        if (screen_.askAgain)
            screen_.askAgain();
    }
    Consent typingConsent() override { return consent_ ? consent_() : Consent::notNeeded; }
    void askTypingConsent() override {
        if (ask_)
            ask_();
    }
    bool typingConsentKept() override { return kept_; }

private:
    const TypingRoute route_;
    const Screen screen_;
    std::function<Consent()> consent_;
    std::function<void()> ask_;
    const bool kept_;
};

} // namespace velquin
