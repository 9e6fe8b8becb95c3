#pragma once

#include <QWidget>

namespace velquin {

/// The application's icon, at a given size, with a soft indigo shadow.
class AppIconImage : public QWidget {
    Q_OBJECT
public:
    explicit AppIconImage(double size, QWidget* parent = nullptr);

    /// Paints the icon with its shadow into the square `target`, scaled by `scale` and turned by
    /// `degrees` around its centre.
    static void paint(QPainter& painter, const QRectF& target, double scale = 1.0,
                      double degrees = 0);
    double iconSize() const { return size_; }
    /// Turns and scales the icon around its centre (the About window's entrance).
    void setTransform(double scale, double degrees);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
    double scale_ = 1.0;
    double degrees_ = 0;
};

} // namespace velquin
