#pragma once

#include <functional>
#include <optional>

namespace velquin {

/// The desktop's preference for light or dark applications.
class ColorScheme {
public:
    enum class Preference { noPreference, dark, light };

    virtual ~ColorScheme() = default;
    /// The preference now, or none when the desktop does not say.
    virtual std::optional<Preference> preference() = 0;
    /// `handler` is called on the main thread whenever the preference changes.
    virtual void setChangeHandler(std::function<void(Preference)> handler) = 0;
};

} // namespace velquin
