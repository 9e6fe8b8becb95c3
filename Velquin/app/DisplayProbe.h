#pragma once

#include <QString>

namespace velquin {

/// Why Velquin cannot open its windows here, in words for the terminal, or empty when an X
/// display answers (or Qt draws off screen).
QString displayProblem();

} // namespace velquin
