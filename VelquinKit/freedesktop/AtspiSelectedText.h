#pragma once

#include "platform/SelectedTextReader.h"

#include <QString>

namespace velquin {

/// The text selected in the focused element of the active window, read through the
/// accessibility bus (AT-SPI 2), which toolkits serve when accessibility is enabled.
///
/// The reading talks to the bus on a private connection of its own, every call bounded by one
/// deadline: a bus that does not answer costs that deadline and nothing else (the program's own
/// D-Bus connections never wait on it).
class AtspiSelectedText final : public SelectedTextReader {
public:
    /// How long a reading may take before it is given up.
    static constexpr int deadlineMilliseconds = 300;

    /// `address` names the accessibility bus; empty: the one the session bus names.
    explicit AtspiSelectedText(QString address = {}, int deadline = deadlineMilliseconds);

    /// The selection, trimmed of white space at both ends; none when there is no accessibility
    /// bus, no active window, no focused element, no selection, only white space, or no answer
    /// in time.
    std::optional<QString> selectedText() override;

private:
    QString address_;
    int deadline_;
};

} // namespace velquin
