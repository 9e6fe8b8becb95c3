#pragma once

#include <QString>

namespace velquin {

/// The first `count` user-perceived characters (grapheme clusters) of `text`: an emoji sequence or
/// a letter with its accents is never cut apart.
QString leadingGraphemes(const QString& text, int count);

} // namespace velquin
