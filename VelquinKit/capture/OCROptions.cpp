/*
 * Defines the default languages once, out of line, for every OCROptions.
 */
#include "OCROptions.h"

namespace velquin {

const QStringList OCROptions::defaultLanguages{QStringLiteral("fr-FR"), QStringLiteral("en-US")};

} // namespace velquin
