/*
 * Gives a widget the pointing hand and keeps it in step with the enabled state, through an event
 * filter that is the widget's child and is deleted with it.
 */
#include "HandCursor.h"

#include <QEvent>
#include <QWidget>

namespace velquin {

namespace {

class Follower : public QObject {
public:
    explicit Follower(QWidget* widget) : QObject(widget) {
        widget->installEventFilter(this);
        apply(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            apply(static_cast<QWidget*>(watched));
        // The event is passed on, so the widget still reacts to the change itself.
        return false;
    }

private:
    static void apply(QWidget* widget) {
        if (widget->isEnabled())
            widget->setCursor(Qt::PointingHandCursor);
        else
            widget->unsetCursor();
    }
};

} // namespace

void HandCursor::attach(QWidget* widget) {
    if (widget)
        new Follower(widget);
}

} // namespace velquin
