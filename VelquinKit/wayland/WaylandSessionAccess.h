#pragma once

#include "platform/SessionAccess.h"

namespace velquin {

/// What a Wayland session lets Velquin do: typing where the desktop offers a way to type into
/// other applications (what a compositor offers stays for its session, so it is asked once, when
/// the back ends are chosen); reading the screen is not offered to Velquin here.
class WaylandSessionAccess final : public SessionAccess {
public:
    explicit WaylandSessionAccess(bool typingOffered) : typingOffered_(typingOffered) {}
    bool inputInjectionAvailable() override { return typingOffered_; }
    bool screenReadable() override { return false; }

private:
    const bool typingOffered_;
};

} // namespace velquin
