#pragma once

#include <QString>
#include <optional>

namespace velquin {

/// The text selected in the focused element of the active window, read through the
/// accessibility bus (AT-SPI 2), which toolkits serve when accessibility is enabled.
namespace AtspiSelectedText {

/// How long a reading may take before it is given up, so that a bus that does not answer never
/// holds a capture back.
constexpr int deadlineMilliseconds = 300;

/// The selection, trimmed of white space at both ends; none when there is no accessibility bus,
/// no active window, no focused element, no selection, only white space, or no answer in time.
std::optional<QString> read();

/// The same, with the accessibility bus at `address` (empty: the one the session names).
std::optional<QString> read(const QString& address, int deadlineMilliseconds);

} // namespace AtspiSelectedText

} // namespace velquin
