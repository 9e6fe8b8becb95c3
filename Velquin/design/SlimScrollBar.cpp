/*
 * Splits a scroll bar between a shared style, which decides where the thumb and the page areas
 * lie, and a widget, which paints the thumb alone. QScrollBar's own mouse handling asks the same
 * style for its geometry, so what is painted and what can be grabbed agree. Hovering and dragging
 * change only the look of the thumb, not the style's rectangles.
 */
#include "SlimScrollBar.h"

#include "Appearance.h"
#include "GlassSurface.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace velquin {

namespace {

constexpr int extent = 12;
constexpr int minimumThumb = 36;

/// The geometry of a scroll bar without arrow buttons: the groove is the whole bar.
class SlimScrollStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ScrollBarExtent:
            return extent;
        case PM_ScrollBarSliderMin:
            return minimumThumb;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        // The cast gives null for an option of another type; such calls and other controls go to
        // the base style.
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const bool vertical = bar->orientation == Qt::Vertical;
        const QRect groove = bar->rect;
        const int length = vertical ? groove.height() : groove.width();
        // Widened first, since the difference of two ints can overflow an int.
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        int thumb = length;
        if (range > 0) {
            // The thumb's share of the groove is the page's share of the content: length 400,
            // range 600 and page 200 give 400 * 200 / 800 = 100. With range 990 and page 10 the
            // result is 4, raised to 36 below.
            thumb = int(qint64(length) * bar->pageStep / (range + bar->pageStep));
            // The inner min keeps the lower bound from passing the upper one on a bar shorter than
            // 36, which std::clamp does not allow.
            thumb = std::clamp(thumb, std::min(minimumThumb, length), length);
        }
        // The thumb travels over the length it leaves free, so at the maximum it ends flush with
        // the groove.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - thumb, bar->upsideDown);
        const auto span = [&](int from, int size) {
            return vertical ? QRect(groove.left(), groove.top() + from, groove.width(), size)
                            : QRect(groove.left() + from, groove.top(), size, groove.height());
        };
        // Page area, thumb and page area tile the groove without gap or overlap: start + thumb +
        // the rest is the length.
        switch (part) {
        case SC_ScrollBarGroove:
            return groove;
        case SC_ScrollBarSlider:
            return span(start, thumb);
        case SC_ScrollBarSubPage:
            return span(0, start);
        case SC_ScrollBarAddPage:
            return span(start + thumb, length - start - thumb);
        default: // no arrow buttons, no first and last buttons
            return {};
        }
    }
};

QStyle* slimScrollStyle() {
    // Owned by the application, which outlives every scroll bar.
    static QPointer<QStyle> style;
    // The pointer turns null when the application deletes the style, so a later application in the
    // same process gets a new one.
    if (!style) {
        style = new SlimScrollStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

SlimScrollBar::SlimScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // QWidget::setStyle takes no ownership, so one style can serve every bar.
    setStyle(slimScrollStyle());
    // Only the thumb is painted, so the widget must not claim to cover all its pixels; what lies
    // behind has to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void SlimScrollBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (slider.isEmpty() || maximum() <= minimum())
        return;
    // A capsule along the trailing side, wider and stronger under the pointer or while dragged.
    const bool active = hovered_ || isSliderDown();
    const double thickness = active ? 8 : 5;
    // Idle, the inset is 3.5 + 1.5 = 5 and the thumb spans 5 to 10; active, it is 2 and the span
    // is 2 to 10. The trailing edge stays put and the thumb widens inward.
    const double inset = (extent - thickness) / 2 + (active ? 0 : 1.5);
    QRectF thumb = QRectF(slider);
    if (orientation() == Qt::Vertical)
        thumb = QRectF(thumb.left() + inset, thumb.top() + 2, thickness, thumb.height() - 4);
    else
        thumb = QRectF(thumb.left() + 2, thumb.top() + inset, thumb.width() - 4, thickness);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(thumb, thickness / 2),
                     Appearance::shared().primary(active ? 0.42 : 0.26));
}

void SlimScrollBar::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QScrollBar::enterEvent(event);
}

void SlimScrollBar::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QScrollBar::leaveEvent(event);
}

} // namespace velquin
