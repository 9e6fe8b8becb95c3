#include "RegionPicker/RegionPicker.h"

#include "RegionPicker/MarqueeView.h"
#include "RegionPicker/SelectionPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace velquin {

namespace {

std::unique_ptr<RegionPicker>& activeSlot() {
    static std::unique_ptr<RegionPicker> slot;
    return slot;
}

// A grab fails while a panel is not mapped yet or another client holds one (a menu, the
// shortcut's own key): it is asked again for up to three seconds, however busy the machine.
constexpr int grabRetryMilliseconds = 20;
constexpr int grabRetryDeadlineMilliseconds = 3000;

} // namespace

RegionPicker* RegionPicker::active() {
    return activeSlot().get();
}

void RegionPicker::pick(const std::optional<QString>& hint, Completion completion) {
    if (RegionPicker* open = active())
        open->finish(std::nullopt);
    std::vector<SelectionPanel*> panels;
    for (QScreen* screen : QGuiApplication::screens())
        panels.push_back(new SelectionPanel(screen, hint));
    pick(std::move(panels), std::move(completion));
}

void RegionPicker::pick(std::vector<SelectionPanel*> panels, Completion completion) {
    if (RegionPicker* open = active())
        open->finish(std::nullopt);
    activeSlot().reset(new RegionPicker);
    RegionPicker* picker = activeSlot().get();
    picker->completion_ = std::move(completion);

    QPointer<RegionPicker> weak(picker);
    for (SelectionPanel* panel : panels) {
        panel->onFinished = [weak](const std::optional<Selection>& selection) {
            if (weak)
                weak->finish(selection);
        };
        // A press that lands on another screen's panel while this one holds the pointer moves
        // the keyboard and the drag there.
        QPointer<SelectionPanel> from(panel);
        panel->overlay()->onPressOutside = [weak, from](const QPointF& global) {
            if (!weak || !from)
                return false;
            for (const auto& other : weak->panels_) {
                if (other && other != from && other->frame().contains(global)) {
                    weak->makeKey(other);
                    other->overlay()->pressAt(global - other->frame().topLeft());
                    return true;
                }
            }
            return false;
        };
        // A Wayland client cannot place its windows: it asks for each screen full-screen.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            panel->showFullScreen();
        else
            panel->show();
        panel->raise();
        picker->panels_.emplace_back(panel);
    }

    const QPointF pointer = QCursor::pos();
    SelectionPanel* key = nullptr;
    for (const auto& panel : picker->panels_) {
        if (panel->frame().contains(pointer)) {
            key = panel;
            break;
        }
    }
    if (!key && !picker->panels_.empty())
        key = picker->panels_.front();
    if (key)
        picker->makeKey(key);

    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    picker->cursorPushed_ = true;

    // A screen added or removed leaves the panels covering what no longer is: the picker ends.
    const auto screensChanged = [weak] {
        if (weak)
            weak->finish(std::nullopt);
    };
    connect(qGuiApp, &QGuiApplication::screenAdded, picker, screensChanged);
    connect(qGuiApp, &QGuiApplication::screenRemoved, picker, screensChanged);
}

void RegionPicker::makeKey(SelectionPanel* panel) {
    keyPanel_ = panel;
    panel->activateWindow();
    panel->setFocus(Qt::ActiveWindowFocusReason);
    grabDeadline_ = QDeadlineTimer(grabRetryDeadlineMilliseconds);
    if (!grabRetry_) {
        grabRetry_ = new QTimer(this);
        grabRetry_->setInterval(grabRetryMilliseconds);
        connect(grabRetry_, &QTimer::timeout, this, &RegionPicker::retryGrab);
    }
    retryGrab();
}

void RegionPicker::retryGrab() {
    if (!keyPanel_ || !completion_) {
        grabRetry_->stop();
        return;
    }
    // The time counts from when the panel shows: on a busy machine mapping it may take a while,
    // and a grab cannot be had before.
    const QWindow* window = keyPanel_->windowHandle();
    if (!window || !window->isExposed())
        grabDeadline_ = QDeadlineTimer(grabRetryDeadlineMilliseconds);
    if (keyPanel_->grabInput() || grabDeadline_.hasExpired())
        grabRetry_->stop();
    else if (!grabRetry_->isActive())
        grabRetry_->start();
}

void RegionPicker::finish(const std::optional<Selection>& selection) {
    if (!completion_)
        return;
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (grabRetry_)
        grabRetry_->stop();
    if (cursorPushed_) {
        QGuiApplication::restoreOverrideCursor();
        cursorPushed_ = false;
    }
    for (const auto& panel : panels_) {
        if (!panel)
            continue;
        panel->releaseKeyboard();
        panel->overlay()->releaseMouse();
        panel->hide();
        // The panel may be handling the event that ended the picker.
        panel->deleteLater();
    }
    panels_.clear();
    // Keeps this picker alive until the completion has returned.
    std::unique_ptr<RegionPicker> self;
    if (activeSlot().get() == this)
        self = std::move(activeSlot());
    completion(selection);
}

RegionPicker::~RegionPicker() {
    for (const auto& panel : panels_)
        if (panel)
            panel->deleteLater();
}

} // namespace velquin
