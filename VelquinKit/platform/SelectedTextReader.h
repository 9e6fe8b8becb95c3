#pragma once

#include <QString>
#include <optional>

namespace velquin {

/// The text selected in the focused element of the active window.
class SelectedTextReader {
public:
    virtual ~SelectedTextReader() = default;
    /// The selection trimmed of white space at both ends, or none (no selection, only white
    /// space, nothing focused, nobody answering). Called on the main thread; never blocks long.
    virtual std::optional<QString> selectedText() = 0;
};

} // namespace velquin
