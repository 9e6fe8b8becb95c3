#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velquin {

/// What the clipboard held at one moment, as one owner offered it.
struct ClipboardContent {
    /// The formats the content is offered in (MIME types and the like).
    QStringList types;
    /// The content in those of the formats asked for that are offered and could be read.
    QHash<QString, QByteArray> data;
    /// The plain text, or none: no text offered, or a text longer than asked for.
    std::optional<QString> text;
    /// Where there is no text: whether one was offered, but longer than asked for.
    bool textTooLong = false;
};

/// The desktop's clipboard. Lives on the main thread, which it never blocks: whoever owns the
/// clipboard may take its time to answer, or never answer at all.
class Clipboard : public QObject {
    Q_OBJECT
public:
    /// Receives what a read found: none when the owner did not answer in time, or when the
    /// content changed while it was being read (`changed` tells of the new one).
    using Reading = std::function<void(const std::optional<ClipboardContent>&)>;

    using QObject::QObject;

    /// Reads the formats, the data of `dataTypes` and the text (of at most `maximumTextLength`
    /// UTF-16 units) as one owner offers them now. Returns at once; `done` runs later on the main
    /// thread, exactly once. Reads are served one after another, in the order asked.
    virtual void read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) = 0;
    /// Replaces the clipboard's content with a plain text.
    virtual void setString(const QString& text) = 0;

signals:
    /// After every change of the clipboard's owner or content, Velquin's own writes included.
    void changed();
};

} // namespace velquin
