#include "RegionPicker/SelectionPanel.h"

#include "RegionPicker/MarqueeView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace velquin {

SelectionPanel::SelectionPanel(QScreen* screen, const std::optional<QString>& hint)
    : SelectionPanel(screen, hint, screen->grabWindow(0).toImage()) {}

SelectionPanel::SelectionPanel(QScreen* screen, const std::optional<QString>& hint, QImage snapshot)
    : SelectionPanel(screen->geometry(), screen->devicePixelRatio(), hint, std::move(snapshot)) {
    screen_ = screen;
    if (overlay_->snapshot().isNull())
        setAttribute(Qt::WA_TranslucentBackground);
    setScreen(screen);
    setGeometry(screen->geometry());
}

SelectionPanel::SelectionPanel(const QRectF& frame, double scale,
                               const std::optional<QString>& hint, QImage snapshot)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::BypassWindowManagerHint | Qt::NoDropShadowWindowHint),
      frame_(frame), scale_(scale) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setGeometry(frame.toAlignedRect());
    overlay_ = new MarqueeView(frame, hint, std::move(snapshot), this);

    QPointer<SelectionPanel> self(this);
    overlay_->onSelected = [self](const QRectF& r) {
        if (!self)
            return;
        const QRectF screenFrame = self->frame();
        self->finish(
            RegionSelection{r.translated(screenFrame.topLeft()), screenFrame, self->scale()});
    };
    overlay_->onCancelled = [self] {
        if (self)
            self->finish(std::nullopt);
    };
}

QRectF SelectionPanel::frame() const {
    return screen_ ? QRectF(screen_->geometry()) : frame_;
}

double SelectionPanel::scale() const {
    return screen_ ? screen_->devicePixelRatio() : scale_;
}

bool SelectionPanel::grabInput() {
    // A Wayland client cannot grab: the compositor gives the full-screen panel the keyboard and
    // the pointer over it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setFocus(Qt::ActiveWindowFocusReason);
        return true;
    }
    // Qt routes keys and clicks to the grabbing widget; the window asks the server for the grab,
    // which fails while the window is not mapped yet or another client holds a grab.
    grabKeyboard();
    overlay_->grabMouse();
    QWindow* window = windowHandle();
    return window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
}

void SelectionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        finish(std::nullopt);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SelectionPanel::finish(const std::optional<RegionSelection>& selection) {
    if (onFinished)
        onFinished(selection);
}

} // namespace velquin
