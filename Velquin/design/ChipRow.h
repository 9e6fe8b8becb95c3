#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

namespace velquin {

/// A row that starts with an icon chip: it paints the chip (and its shadow) itself at its
/// leading edge, and lays out what follows after the chip and a gap.
class ChipRow : public QWidget {
    Q_OBJECT
public:
    /// Without a symbol, no chip and no gap.
    ChipRow(QString symbol, QColor color, double chipSize, int gap, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return row_; }
    QString symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor color_;
    double chipSize_;
    QHBoxLayout* row_;
};

} // namespace velquin
