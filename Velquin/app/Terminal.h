#pragma once

#include <QString>
#include <cstdio>

namespace velquin {

/// Writes `text` and a line break to a terminal stream, in the locale's encoding.
inline void printLine(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace velquin
