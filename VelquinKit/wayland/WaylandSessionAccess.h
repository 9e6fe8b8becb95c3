#pragma once

#include "platform/SessionAccess.h"

#include <functional>

namespace velquin {

/// What a Wayland session lets Velquin do: typing where the desktop offers a way to type into
/// other applications (asked again each time); reading the screen is not offered to Velquin here.
class WaylandSessionAccess final : public SessionAccess {
public:
    explicit WaylandSessionAccess(std::function<bool()> typingOffered)
        : typingOffered_(std::move(typingOffered)) {}
    bool inputInjectionAvailable() override { return typingOffered_ && typingOffered_(); }
    bool screenReadable() override { return false; }

private:
    std::function<bool()> typingOffered_;
};

} // namespace velquin
