#include "design/ShortcutRow.h"

#include "design/DesignLabel.h"
#include "design/KeyCap.h"

#include <QHBoxLayout>

namespace velquin {

ShortcutRow::ShortcutRow(const QString& title, const QString& icon, const QColor& color,
                         const QStringList& keys, QWidget* parent)
    : ChipRow(icon, color, 22, 10, parent) {
    row()->addWidget(new DesignLabel(title, 13, QFont::Medium), 1);
    row()->addSpacing(12);
    row()->addWidget(new KeyCap(keys, 4, this));
}

} // namespace velquin
