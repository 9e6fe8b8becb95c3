#pragma once

#include "platform/RegionPicking.h"

#include <memory>

namespace velquin {

class ScreenSource;

/// The region picker over a picture of every screen taken through a screen source, for desktops
/// where Qt cannot read the screen (Wayland). The picture is taken off the main thread; the
/// panels cover each screen full-screen, as the compositor places them.
class FrozenScreenPicking final : public RegionPicking {
public:
    explicit FrozenScreenPicking(std::shared_ptr<ScreenSource> source);
    void pickRegion(const std::optional<QString>& hint, Completion completion) override;

private:
    std::shared_ptr<ScreenSource> source_;
    /// Counts the pickers asked for: the pictures of an older one are not shown.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace velquin
