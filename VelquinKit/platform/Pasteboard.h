#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velquin {

/// The desktop's clipboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    /// The plain text on the clipboard, or none when it holds no text.
    virtual std::optional<QString> string() = 0;
    /// Replaces the clipboard's content with a plain text.
    virtual void setString(const QString& text) = 0;
};

} // namespace velquin
