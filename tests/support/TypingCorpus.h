#pragma once

// The texts the typing tests send through a desktop's remote-control keyboard, which types only
// what the layout in use has keys for.

#include <QFile>
#include <QMap>
#include <QStringList>
#include <algorithm>

namespace velquin::testing {

/// The lines of the typing corpus every layout has keys for (plain ASCII, a tab, CRLF line ends).
inline QString asciiCorpus() {
    QFile file(QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/typing-corpus.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 127; }))
            lines << line;
    }
    return lines.join('\n');
}

/// The corpus and a line of the characters of `layout` (us, fr or de) that need its own keys,
/// AltGr and Shift.
inline QString layoutCorpus(const QString& layout) {
    const QMap<QString, QString> ofLayout{
        {"us", "\nPlain keys: 0123456789 @#$%^&*() \\ / \" '"},
        {"fr", "\nDéjà l'été : où ça va ? 5 € µ § ² ù"},
        {"de", "\nGröße: 3 € für Äpfel, Öl und Übermaß; µ @ ~ °"}};
    QString text = asciiCorpus() + ofLayout.value(layout);
    // German keyboards have ^ and ` as dead keys only: a desktop's keyboard cannot type them.
    if (layout == QLatin1String("de"))
        text.remove('^').remove('`');
    return text;
}

} // namespace velquin::testing
