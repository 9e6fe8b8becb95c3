#pragma once

#include "design/ChipRow.h"

namespace velquin {

class GlossySwitch;

/// A setting that is on or off: a chip, its title and a switch (named by the title for assistive
/// technologies).
class PreferenceToggle : public ChipRow {
    Q_OBJECT
public:
    PreferenceToggle(const QString& title, const QString& icon, const QColor& color,
                     QWidget* parent = nullptr);
    GlossySwitch* toggle() const { return switch_; }

private:
    GlossySwitch* switch_;
};

} // namespace velquin
