/*
 * Builds the header in the constructor and keeps the rows in a layout of their own below it, so
 * rows added later stay under the header and stand 10 apart rather than the content's 8.
 */
#include "design/PreferenceGroup.h"

#include "design/ChipRow.h"
#include "design/DesignLabel.h"
#include "design/Palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velquin {

PreferenceGroup::PreferenceGroup(const QString& title, const QString& icon,
                                 std::optional<QColor> iconColor, QWidget* parent)
    : GlassCard(18, 16, std::nullopt, 0, parent), title_(title) {
    content()->setSpacing(8);
    auto* header = new ChipRow(icon, iconColor.value_or(Palette::blue()), 28, 10, this);
    header->row()->addWidget(new DesignLabel(title, 14, QFont::DemiBold), 1);
    content()->addWidget(header);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(10);
    content()->addLayout(rows_);
    setAccessibleName(title);
}

// The inset is the left margin of a holder widget, which becomes the row's parent. The row itself
// is returned, not the holder.
QWidget* PreferenceGroup::addIndented(QWidget* row, int indent) {
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->addWidget(row);
    rows_->addWidget(holder);
    return row;
}

} // namespace velquin
