#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace velquin {

/// A rounded square painted with the tone gradient of a colour, a gloss and a rim, with a white
/// symbol: the icon of every card, row and tab. Every measure follows its size.
class IconChip : public QWidget {
    Q_OBJECT
public:
    /// The corner radius and the symbol size of a chip `size` across.
    static double cornerRadius(double size) { return 0.3 * size; }
    static double symbolSize(double size) { return 0.46 * size; }
    /// The room its shadow takes beyond its edges.
    static int shadowMargin(double size);

    /// Paints a chip filling `rect` (square), with its shadow.
    static void paint(QPainter& painter, const QRectF& rect, const QString& symbol,
                      const QColor& color);

    IconChip(QString symbol, QColor color, double size, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QColor& color);
    QString symbol() const { return symbol_; }
    QColor color() const { return color_; }
    double chipSize() const { return size_; }
    /// Scales the chip around its centre (hover growth, entrance).
    void setScale(double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor color_;
    double size_;
    double scale_ = 1.0;
};

} // namespace velquin
