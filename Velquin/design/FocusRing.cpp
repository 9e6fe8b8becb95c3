/*
 * Remembers on each attached widget whether focus reached it by keyboard, and draws the ring from
 * that. An event filter writes the mark as a dynamic property; shows combines it with the real
 * focus, so the mark need not be cleared when focus leaves. A widget has to be attached once and
 * call paint from its own paintEvent.
 */
#include "FocusRing.h"

#include "Appearance.h"
#include "GlassSurface.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace velquin {

namespace {

constexpr const char* keyboardFocusProperty = "velquinKeyboardFocus";

class Follower : public QObject {
public:
    // Owned by the widget it watches, so it goes away with it.
    explicit Follower(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::PopupFocusReason:
                set(widget, false);
                break;
            case Qt::ActiveWindowFocusReason:
                // The window came back: the focus is where it was, shown as it was.
                break;
            // Also covers focus set from code without a reason, which therefore shows the ring.
            default:
                set(widget, true);
                break;
            }
            break;
        // A click on a control that already has the focus brings no FocusIn, so the press itself
        // has to take the ring away.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            set(widget, false);
            break;
        default:
            break;
        }
        // The events are observed and still reach the widget.
        return false;
    }

private:
    static void set(QWidget* widget, bool keyboard) {
        if (widget->property(keyboardFocusProperty).toBool() == keyboard)
            return;
        widget->setProperty(keyboardFocusProperty, keyboard);
        widget->update();
    }
};

} // namespace

void FocusRing::attach(QWidget* widget) {
    if (widget)
        new Follower(widget);
}

bool FocusRing::shows(const QWidget* widget) {
    return widget && widget->hasFocus() && widget->property(keyboardFocusProperty).toBool();
}

void FocusRing::paint(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius) {
    if (!shows(widget))
        return;
    // The caller may have left a painter opacity or composition mode behind; the ring ignores both
    // and puts them back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    strokeInside(painter, rect, radius, Appearance::shared().focusRing(), 2);
    painter.restore();
}

} // namespace velquin
