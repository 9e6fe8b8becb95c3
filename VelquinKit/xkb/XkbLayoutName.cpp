#include "xkb/XkbLayoutName.h"

#include <algorithm>

namespace velquin {

namespace {

bool isNameCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-';
}

bool isName(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isNameCharacter);
}

} // namespace

QString XkbLayoutName::toString() const {
    return variant.isEmpty() ? layout : layout + u'(' + variant + u')';
}

std::optional<XkbLayoutName> XkbLayoutName::parse(const QString& text) {
    const qsizetype open = text.indexOf(u'(');
    if (open < 0) {
        if (!isName(text))
            return std::nullopt;
        return XkbLayoutName{text, {}};
    }
    // The variant runs to a closing parenthesis that ends the text; any other parenthesis in
    // between fails the name check.
    if (!text.endsWith(u')'))
        return std::nullopt;
    const QStringView layout = QStringView(text).first(open);
    const QStringView variant = QStringView(text).sliced(open + 1, text.size() - open - 2);
    if (!isName(layout) || !isName(variant))
        return std::nullopt;
    return XkbLayoutName{layout.toString(), variant.toString()};
}

} // namespace velquin
