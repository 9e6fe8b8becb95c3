#include "tesseract/InterfaceText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace velquin::InterfaceText {

namespace {

const QStringList allKeyNames = {
    QStringLiteral("Ctrl"),     QStringLiteral("Shift"),  QStringLiteral("Alt"),
    QStringLiteral("AltGr"),    QStringLiteral("Super"),  QStringLiteral("Meta"),
    QStringLiteral("Esc"),      QStringLiteral("Del"),    QStringLiteral("Tab"),
    QStringLiteral("Enter"),    QStringLiteral("Space"),  QStringLiteral("Backspace"),
    QStringLiteral("Ins"),      QStringLiteral("Home"),   QStringLiteral("End"),
    QStringLiteral("PgUp"),     QStringLiteral("PgDown"), QStringLiteral("Strg"),
    QStringLiteral("Umschalt"), QStringLiteral("Entf"),   QStringLiteral("Einfg"),
    QStringLiteral("Maj"),      QStringLiteral("Suppr"),  QStringLiteral("Échap"),
    QStringLiteral("Mayús"),    QStringLiteral("Supr"),   QStringLiteral("Retroceso")};

/// A word with the look-alike strokes made one: l, i, I, 1, | and ! all become "l", and runs of
/// them one "l" (an "l" is often read as two strokes).
QString skeleton(const QString& word) {
    QString out;
    for (const QChar c : word) {
        const bool stroke = c == QLatin1Char('l') || c == QLatin1Char('i') ||
                            c == QLatin1Char('I') || c == QLatin1Char('1') ||
                            c == QLatin1Char('|') || c == QLatin1Char('!');
        if (stroke) {
            if (!out.endsWith(QLatin1Char('l')))
                out += QLatin1Char('l');
        } else {
            out += c;
        }
    }
    return out;
}

/// The key name `word` was read from, or `word` itself.
QString keyName(const QString& word) {
    // Each name by its skeleton in small letters, made once (no two names share one): a
    // capital read small is put back too.
    static const QHash<QString, QString> byShape = [] {
        QHash<QString, QString> names;
        for (const QString& name : keyNames())
            names.insert(skeleton(name.toLower()), name);
        return names;
    }();
    if (keyNames().contains(word))
        return word;
    return byShape.value(skeleton(word.toLower()), word);
}

} // namespace

const QStringList& keyNames() {
    return allKeyNames;
}

QStringList shortcutPatterns() {
    // The modifiers before the key, as the four languages' desktops print them.
    const QStringList modifiers = {QStringLiteral("Ctrl"),          QStringLiteral("Shift+Ctrl"),
                                   QStringLiteral("Ctrl+Shift"),    QStringLiteral("Alt"),
                                   QStringLiteral("Ctrl+Alt"),      QStringLiteral("Shift"),
                                   QStringLiteral("Strg"),          QStringLiteral("Umschalt+Strg"),
                                   QStringLiteral("Strg+Umschalt"), QStringLiteral("Maj+Ctrl"),
                                   QStringLiteral("Ctrl+Maj"),      QStringLiteral("Mayús+Ctrl"),
                                   QStringLiteral("Ctrl+Mayús")};
    const QStringList keys = {QStringLiteral("\\A"), QStringLiteral("\\d"), QStringLiteral("F\\d"),
                              QStringLiteral("F\\d\\d")};
    QStringList patterns;
    for (const QString& modifier : modifiers) {
        for (const QString& key : keys)
            patterns.append(modifier + QLatin1Char('+') + key);
    }
    return patterns;
}

QString tidy(const QString& line) {
    // Key combinations: names joined by "+", ending with a key ("Ctrl+S", "Shift+Ctrl+Z",
    // "Ctrl++"). The names before a "+" are put back as key names; of the last key, only a
    // letter's case is.
    static const QRegularExpression combination(
        QStringLiteral("(?<![\\w+])((?:[\\w|!]{2,12}\\+)+)(?=\\S)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype from = 0;
    for (auto it = combination.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(line).mid(from, match.capturedStart(1) - from);
        QStringList names = match.captured(1).split(QLatin1Char('+'), Qt::SkipEmptyParts);
        bool keys = true;
        for (QString& name : names) {
            name = keyName(name);
            keys = keys && keyNames().contains(name);
        }
        out += names.join(QLatin1Char('+')) + QLatin1Char('+');
        from = match.capturedEnd(1);
        if (!keys)
            continue;
        // The key after the names: shortcut labels print letter keys as capitals. A small
        // letter, or a letter read twice in both cases, is that capital.
        qsizetype end = from;
        while (end < line.size() && !line.at(end).isSpace() && line.at(end) != QLatin1Char(')'))
            ++end;
        const QStringView key = QStringView(line).mid(from, end - from);
        const bool small = key.size() == 1 && key.at(0).isLower();
        const bool twice = key.size() == 2 && key.at(0).isLetter() && key.at(0) != key.at(1) &&
                           key.at(0).toUpper() == key.at(1).toUpper();
        if (small || twice) {
            out += key.at(0).toUpper();
            from = end;
        }
    }
    out += QStringView(line).mid(from);

    // Three dots after a word (or a word and a space, as French and German set it), ending the
    // line or followed by a shortcut: a menu entry's or a button's ellipsis.
    static const QRegularExpression ellipsis(
        QStringLiteral("(?<=\\w|\\w )\\.\\.\\.(?=$|\\s+[\\w|!]{2,12}\\+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    out.replace(ellipsis, QStringLiteral("\u2026"));

    // A lone arrow closing the line, with nothing that opened it: a submenu's or a disclosure's
    // arrow, drawn, not written.
    static const QRegularExpression arrow(QStringLiteral("\\s+([>\u203A\u00BB])$"));
    if (const QRegularExpressionMatch match = arrow.match(out); match.hasMatch()) {
        const QChar close = match.captured(1).at(0);
        const QChar open = close == QLatin1Char('>') ? QLatin1Char('<')
                           : close == QChar(0x203A)  ? QChar(0x2039)
                                                     : QChar(0x00AB);
        if (!out.contains(open))
            out.truncate(match.capturedStart(0));
    }
    return out;
}

} // namespace velquin::InterfaceText
