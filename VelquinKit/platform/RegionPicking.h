#pragma once

#include "platform/RegionSelection.h"
#include "platform/ScreenSource.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace velquin {

/// Lets the user drag a rectangle over the screens.
class RegionPicking {
public:
    /// How a picker ended.
    struct Outcome {
        /// The rectangle picked; none when the user gave up, a newer picker took its place or the
        /// picker could not open.
        std::optional<RegionSelection> selection;
        /// The picked pixels as the picker showed them, where it showed a picture of the screen
        /// taken as it opened: what the user saw, with no need to read the screen again. Null
        /// where the screen shows live under the picker.
        QImage pixels;
        /// Why the picker could not open: the picture of the screen it shows could not be taken.
        std::optional<ScreenFailure> failure;
    };
    using Completion = std::function<void(const Outcome&)>;

    virtual ~RegionPicking() = default;
    /// Opens the picker, showing `hint` if any, and returns. The completion runs once, on the main
    /// thread, after the picker has left the screen (or instead of its opening).
    virtual void pickRegion(const std::optional<QString>& hint, Completion completion) = 0;
};

} // namespace velquin
