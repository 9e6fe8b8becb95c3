#pragma once

#include "design/GlassCard.h"

#include <QColor>
#include <QVBoxLayout>
#include <optional>

namespace velquin {

/// The card of a settings section: a header (a chip and a title) above its rows.
class PreferenceGroup : public GlassCard {
    Q_OBJECT
public:
    /// Without `icon`, only the title; without `iconColor`, a blue chip.
    PreferenceGroup(const QString& title, const QString& icon = {},
                    std::optional<QColor> iconColor = std::nullopt, QWidget* parent = nullptr);

    /// Adds a row, and returns it.
    template <typename Row> Row* add(Row* row) {
        rows_->addWidget(row);
        return row;
    }
    /// Adds a row inset from the leading edge.
    QWidget* addIndented(QWidget* row, int indent);
    QString title() const { return title_; }

private:
    QString title_;
    QVBoxLayout* rows_;
};

} // namespace velquin
