#pragma once

#include "platform/RegionSelection.h"

#include <QString>
#include <functional>
#include <optional>

namespace velquin {

/// Lets the user drag a rectangle over the screens.
class RegionPicking {
public:
    using Completion = std::function<void(const std::optional<RegionSelection>&)>;

    virtual ~RegionPicking() = default;
    /// Opens the picker, showing `hint` if any, and returns. The completion runs once, on the main
    /// thread, after the picker has left the screen: with the rectangle, or with none when the
    /// user gave up or a newer picker took its place.
    virtual void pickRegion(const std::optional<QString>& hint, Completion completion) = 0;
};

} // namespace velquin
