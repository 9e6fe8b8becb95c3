#pragma once

#include <QWidget>

namespace velquin {

/// A thin line across a card, starting under the rows' text (past a 22-point chip and its gap).
class RowDivider : public QWidget {
    Q_OBJECT
public:
    explicit RowDivider(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {100, 1}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velquin
