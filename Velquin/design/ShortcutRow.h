#pragma once

#include "design/ChipRow.h"

namespace velquin {

/// A shortcut: a chip, what it does, and its keys as key caps (one element, the keys joined, for
/// assistive technologies).
class ShortcutRow : public ChipRow {
    Q_OBJECT
public:
    ShortcutRow(const QString& title, const QString& icon, const QColor& color,
                const QStringList& keys, QWidget* parent = nullptr);
};

} // namespace velquin
