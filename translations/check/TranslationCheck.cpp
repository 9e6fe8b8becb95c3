// Fails the build when the interface texts are incomplete: every key must have a finished,
// non-empty text in every language, with the same placeholders as the English source, and every
// key the code looks up must exist.
//
// Usage: velquin-translation-check --sources DIR [--sources DIR ...] FILE.ts...

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Each .ts file is parsed by readTable into a Table that maps message ids to these records, and
// main merges the ids of all tables into one set. Every table is then held against that merged
// set, so no single file serves as the reference list, and the keys that keysUsedIn finds in the
// code are held against it too. Findings go to stderr through complain, and the exit status
// carries the verdict.
struct Message {
    QString source;
    QString translation;
    bool finished = true;
};

using Table = QMap<QString, Message>;

void complain(const QString& text) {
    std::fprintf(stderr, "translation check: %s\n", qPrintable(text));
}

// Returns false, after complaining, at the first fault in the file; the table may then be partly
// filled, and main stops without using it.
bool readTable(const QString& path, Table& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    QXmlStreamReader xml(&file);
    QString id;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message")) {
                id = xml.attributes().value(QLatin1String("id")).toString();
                // Starting afresh keeps text from the previous message out of this one. A message
                // with no translation element keeps an empty text, which main reports.
                message = Message();
            } else if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // The attribute has to be read before readElementText, which moves the reader on
                // to the end tag. Any type at all, such as "unfinished" or "vanished", marks the
                // text as not finished.
                const auto type = xml.attributes().value(QLatin1String("type"));
                message.finished = type.isEmpty();
                message.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (id.isEmpty()) {
                complain(QStringLiteral("%1: a message without an id").arg(path));
                return false;
            }
            // QMap::insert would silently replace the earlier text, so duplicates are caught
            // first.
            if (table.contains(id)) {
                complain(QStringLiteral("%1: key %2 appears twice").arg(path, id));
                return false;
            }
            table.insert(id, message);
        }
    }
    // A parse error also makes atEnd() true, so only this test tells broken XML from a complete
    // file.
    if (xml.hasError()) {
        complain(QStringLiteral("%1: %2").arg(path, xml.errorString()));
        return false;
    }
    return true;
}

// Yields a set, so order and repetition do not count: "%1 of %2" and "%2: %1, %1" both give {%1,
// %2}. Dropping the L makes the localized form %L1 equal to %1.
QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("%L?[0-9]+"));
    QSet<QString> found;
    for (const auto& match : pattern.globalMatch(text))
        found.insert(match.captured().remove(QLatin1Char('L')));
    return found;
}

QSet<QString> keysUsedIn(const QStringList& directories) {
    // Matches a literal key with at least one dot, so text("menu.open") yields menu.open while
    // text("menu") is passed over. The backslash before the closing quote must stay: without it,
    // the parenthesis and quote together would end the raw string early.
    static const QRegularExpression lookup(
        QStringLiteral(R"(\b(?:text|qtTrId)\(\s*"([a-z]+(?:\.[A-Za-z0-9]+)+)\")"));
    QSet<QString> keys;
    for (const QString& directory : directories) {
        QDirIterator it(directory, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(file.readAll());
            for (const auto& match : lookup.globalMatch(code))
                keys.insert(match.captured(1));
        }
    }
    return keys;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList sources;
    QStringList tables;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The bound check keeps args[++i] in range.
        if (args[i] == QLatin1String("--sources") && i + 1 < args.size())
            sources << args[++i];
        else
            tables << args[i];
    }
    if (tables.isEmpty()) {
        complain(QStringLiteral("no .ts files given"));
        // Status 2 marks wrong usage; 1 means an unreadable table or problems found.
        return 2;
    }

    QMap<QString, Table> byFile;
    // Must be complete before any table is checked: if one file has a and b and another only a, b
    // is reported for the second.
    QSet<QString> allKeys;
    for (const QString& path : tables) {
        Table table;
        if (!readTable(path, table))
            return 1;
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            allKeys.insert(it.key());
        byFile.insert(QFileInfo(path).fileName(), table);
    }

    int problems = 0;
    for (auto file = byFile.cbegin(); file != byFile.cend(); ++file) {
        for (const QString& key : allKeys) {
            const auto it = file->find(key);
            // The branches exclude one another, so a key counts at most once per file, and
            // placeholders are compared only when there is a finished text.
            if (it == file->cend()) {
                complain(QStringLiteral("%1: no text for %2").arg(file.key(), key));
                ++problems;
            } else if (!it->finished || it->translation.trimmed().isEmpty()) {
                complain(QStringLiteral("%1: the text of %2 is empty or unfinished")
                             .arg(file.key(), key));
                ++problems;
            } else if (placeholders(it->translation) != placeholders(it->source)) {
                complain(QStringLiteral("%1: the text of %2 does not have the placeholders of "
                                        "its source")
                             .arg(file.key(), key));
                ++problems;
            }
        }
    }
    // Checked in this direction only; a key that no code looks up is not reported.
    for (const QString& key : keysUsedIn(sources)) {
        if (!allKeys.contains(key)) {
            complain(QStringLiteral("the code looks up %1, which no table has").arg(key));
            ++problems;
        }
    }
    return problems == 0 ? 0 : 1;
}
