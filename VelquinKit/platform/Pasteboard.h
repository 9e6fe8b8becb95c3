#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velquin {

/// What the clipboard held at one moment, as one owner offered it.
struct PasteboardContent {
    /// The formats the content is offered in (MIME types and the like).
    QStringList types;
    /// The content in those of the formats asked for that are offered.
    QHash<QString, QByteArray> data;
    /// The plain text, or none: no text offered, or a text longer than asked for.
    std::optional<QString> text;
};

/// The desktop's clipboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    /// A number that changes whenever the clipboard's content changes.
    virtual qint64 changeCount() = 0;
    /// The formats, the data of `dataTypes` and the text (of at most `maximumTextLength` UTF-16
    /// units) as one owner offered them; none when the content changed while it was being read
    /// (`changeCount` has moved on then).
    virtual std::optional<PasteboardContent> read(const QStringList& dataTypes,
                                                  qsizetype maximumTextLength) = 0;
    /// The plain text on the clipboard, or none when it holds no text.
    virtual std::optional<QString> string() = 0;
    /// Replaces the clipboard's content with a plain text.
    virtual void setString(const QString& text) = 0;

    /// Whether `onChange` is called after every change of content; a clipboard that cannot
    /// tell is polled.
    virtual bool tellsChanges() const { return false; }
    /// Called on the main thread after the content changed, where `tellsChanges`.
    std::function<void()> onChange;
};

} // namespace velquin
