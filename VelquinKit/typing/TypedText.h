#pragma once

#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace velquin {

/// How the typer reads a text: user-perceived character after character, some of them never
/// typed, some typed with keys of their own.
namespace TypedText {

/// Characters never typed: C0 controls other than tab, line feed and carriage return, DEL, C1
/// controls, and halves of surrogate pairs standing alone (invalid UTF-16). A terminal would act
/// on them rather than show them.
inline bool isSkipped(QStringView cluster) {
    if (cluster.size() != 1)
        return false;
    const char16_t unit = cluster.front().unicode();
    if (unit == u'\t' || unit == u'\n' || unit == u'\r')
        return false;
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || QChar::isSurrogate(unit);
}

inline bool isLineBreak(QStringView cluster) {
    return cluster == u"\n" || cluster == u"\r";
}

/// Typed with a key of its own (Return, Tab), whatever the layout.
inline bool isNamedKey(QStringView cluster) {
    return isLineBreak(cluster) || cluster == u"\t";
}

/// Walks a text by user-perceived characters (extended grapheme clusters).
class Clusters {
public:
    explicit Clusters(const QString& text)
        : text_(text), finder_(QTextBoundaryFinder::Grapheme, text) {}
    /// The next cluster, or an empty view at the end.
    QStringView next() {
        const qsizetype start = finder_.position();
        const qsizetype end = finder_.toNextBoundary();
        if (end < 0 || end <= start)
            return {};
        return QStringView(text_).sliced(start, end - start);
    }

private:
    const QString& text_;
    QTextBoundaryFinder finder_;
};

} // namespace TypedText

} // namespace velquin
