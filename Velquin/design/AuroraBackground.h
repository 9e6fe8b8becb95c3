#pragma once

#include "PaintCache.h"

#include <QPixmap>
#include <QWidget>

namespace velquin {

/// The backdrop of Velquin's windows: a diagonal gradient of three of the appearance's aurora
/// colours, with two soft glows in opposite corners. Drawn once per size and appearance.
class AuroraBackground : public QWidget {
    Q_OBJECT
public:
    explicit AuroraBackground(QWidget* parent = nullptr);

    /// Paints the backdrop over `rect` (for widgets that draw it themselves).
    static void paint(QPainter& painter, const QRectF& rect, bool dark);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintCache cache_;
};

} // namespace velquin
