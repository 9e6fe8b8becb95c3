#pragma once

#include "design/ChipRow.h"

#include <functional>

namespace velquin {

class GlossyButton;
class ValueBadge;

/// One access Velquin needs: a chip, what it is and why, a badge saying whether it is there, and,
/// while it is missing, a button that asks for it.
class PermissionRow : public ChipRow {
    Q_OBJECT
public:
    /// `requestLabel` names the request button ("How to Enable" when empty).
    PermissionRow(const QString& title, const QString& detail, const QString& icon,
                  const QColor& color, bool granted, std::function<void()> request,
                  const QString& requestLabel = {}, QWidget* parent = nullptr);

    ValueBadge* badge() const { return badge_; }
    /// What it is for, and how it is had.
    QString detail() const;
    /// The request button; none while the access is granted.
    GlossyButton* requestButton() const { return button_; }

private:
    class DesignLabel* detail_;
    ValueBadge* badge_;
    GlossyButton* button_ = nullptr;
};

} // namespace velquin
