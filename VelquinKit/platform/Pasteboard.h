#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velquin {

/// The desktop's clipboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    /// A number that changes whenever the clipboard's content changes.
    virtual qint64 changeCount() = 0;
    /// The formats the content is offered in (MIME types and the like).
    virtual QStringList types() = 0;
    /// The content in one of those formats.
    virtual QByteArray data(const QString& type) = 0;
    /// The plain text on the clipboard, or none when it holds no text.
    virtual std::optional<QString> string() = 0;
    /// Replaces the clipboard's content with a plain text.
    virtual void setString(const QString& text) = 0;
};

} // namespace velquin
