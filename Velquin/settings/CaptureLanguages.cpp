/*
 * Works out the names, order and selection of recognition languages without widgets or stored
 * state. ICU supplies the names; the list operations take the current lists and return new ones,
 * which the caller stores or shows. The filter gets its names through a function, so the caller
 * can cache them.
 */
#include "CaptureLanguages.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace velquin {

namespace {
QString fromIcu(const icu::UnicodeString& text) {
    // Both sides hold UTF-16. The length is passed because ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}
} // namespace

QString CaptureLanguages::displayName(const QString& identifier, const QString& interfaceLanguage) {
    const QByteArray id = QString(identifier).replace(u'-', u'_').toLatin1();
    const QByteArray ui = interfaceLanguage.toLatin1();
    const icu::Locale language(id.constData());
    const icu::Locale interface(ui.isEmpty() ? "en" : ui.constData());
    icu::UnicodeString name;
    language.getDisplayName(interface, name);
    if (name.isEmpty() || language.isBogus())
        return identifier;
    // The first letter, upper-cased by the interface language's own rules.
    const int32_t firstEnd = name.moveIndex32(0, 1);
    // The index was moved by a whole code point, so a letter made of two UTF-16 units is not
    // split.
    icu::UnicodeString first = name.tempSubString(0, firstEnd);
    first.toUpper(interface);
    return fromIcu(first + name.tempSubString(firstEnd));
}

QStringList
CaptureLanguages::visibleLanguages(const QStringList& selected, const QStringList& available,
                                   const QString& query,
                                   const std::function<QString(const QString&)>& nameOf) {
    QStringList ordered;
    for (const QString& identifier : selected) {
        // Chosen languages that are not offered, and repeats, are left out of the view; the
        // selection itself is not changed.
        if (available.contains(identifier) && !ordered.contains(identifier))
            ordered << identifier;
    }
    for (const QString& identifier : available) {
        if (!selected.contains(identifier))
            ordered << identifier;
    }
    if (query.isEmpty())
        return ordered;
    QStringList matching;
    for (const QString& identifier : std::as_const(ordered)) {
        if (nameOf(identifier).contains(query, Qt::CaseInsensitive) ||
            identifier.contains(query, Qt::CaseInsensitive))
            matching << identifier;
    }
    return matching;
}

QStringList CaptureLanguages::toggled(const QStringList& selected, const QString& identifier,
                                      bool on) {
    QStringList result = selected;
    if (on) {
        if (!result.contains(identifier))
            result << identifier;
    } else {
        result.removeAll(identifier);
    }
    // Removing "fr" from "fr", "en" leaves "en"; removing "en" next empties the list, so "en" is
    // put back.
    if (result.isEmpty())
        result << identifier;
    return result;
}

} // namespace velquin
