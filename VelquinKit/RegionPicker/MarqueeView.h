#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

namespace velquin {

/// A panel's content: the dimmed screen, the rectangle being dragged shown undimmed with a thin
/// white border, or else the hint. Coordinates are the view's: logical pixels from its top-left.
class MarqueeView : public QWidget {
    Q_OBJECT
public:
    /// Rectangles smaller than this on either side select nothing.
    static constexpr double minimumSide = 4.0;

    MarqueeView(const QRectF& frame, std::optional<QString> hint, QImage snapshot,
                QWidget* parent = nullptr);

    /// Called with the finished rectangle, rounded out to whole pixels.
    std::function<void(const QRectF&)> onSelected;
    /// Called on a right click.
    std::function<void()> onCancelled;
    /// Called with the global position of a press outside the view (the view holds the pointer
    /// while the press was over another screen); true when it was taken care of.
    std::function<bool(const QPointF&)> onPressOutside;

    std::optional<QPointF> start() const { return start_; }
    QRectF current() const { return current_; }
    /// The screen as the picker opened, if it could be read.
    const QImage& snapshot() const { return snapshot_; }

    /// The drag events, in view coordinates.
    void pressAt(const QPointF& position);
    void dragTo(const QPointF& position);
    void releaseAt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> hint_;
    QImage snapshot_;
    std::optional<QPointF> start_;
    QRectF current_;
};

} // namespace velquin
