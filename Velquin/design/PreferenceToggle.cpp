/*
 * Lines up chip, title and switch, the title's stretch of 1 taking the spare width so that the
 * switch stays at the end; chip and switch get the same colour.
 */
#include "design/PreferenceToggle.h"

#include "design/DesignLabel.h"
#include "design/GlossySwitch.h"

#include <QHBoxLayout>

namespace velquin {

PreferenceToggle::PreferenceToggle(const QString& title, const QString& icon, const QColor& color,
                                   QWidget* parent)
    : ChipRow(icon, color, 22, 10, parent) {
    row()->addWidget(new DesignLabel(title, 13, QFont::Medium), 1);
    row()->addSpacing(12);
    switch_ = new GlossySwitch(color, this);
    switch_->setAccessibleName(title);
    row()->addWidget(switch_);
}

} // namespace velquin
