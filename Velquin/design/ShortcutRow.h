#pragma once

#include "design/ChipRow.h"

namespace velquin {

class DesignLabel;

/// A shortcut: a chip, what it does, and its keys as key caps (one element, the keys joined, for
/// assistive technologies). A note under the title says when the shortcut does not work.
class ShortcutRow : public ChipRow {
    Q_OBJECT
public:
    ShortcutRow(const QString& title, const QString& icon, const QColor& color,
                const QStringList& keys, QWidget* parent = nullptr);

    /// Shows `note` under the title (none: no note).
    void setNote(const QString& note);
    QString note() const;

private:
    DesignLabel* note_;
};

} // namespace velquin
