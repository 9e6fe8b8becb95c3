#include "about/AboutWindow.h"

#include "about/AboutView.h"
#include "design/SlimScrollBar.h"
#include "design/WindowPlacement.h"
#include "i18n/Localization.h"

#include <QEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace velquin {

AboutWindow::AboutWindow(UrlOpener& opener, QObject* parent) : QObject(parent), opener_(opener) {}

AboutWindow::~AboutWindow() {
    delete window_;
}

AboutView* AboutWindow::view() const {
    return window_ ? window_->findChild<AboutView*>() : nullptr;
}

void AboutWindow::show() {
    if (!window_) {
        // The window manager's own frame, with a close button only.
        auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("about"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        // At its own size where the screen has room; on a smaller screen the window is smaller
        // and its content scrolls.
        // Only up and down, with the design's slim bar, which the window is wide enough for.
        auto* scroll = new QScrollArea(window);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* bar = new SlimScrollBar(Qt::Vertical);
        scroll->setVerticalScrollBar(bar);
        scroll->setWidget(new AboutView(opener_, window));
        scroll->setAlignment(Qt::AlignCenter);
        layout->addWidget(scroll);
        const QSize size = AboutView::contentSize + QSize(bar->sizeHint().width(), 0);
        window->installEventFilter(this);
        new QShortcut(QKeySequence::Close, window, window, &QWidget::close);
        new QShortcut(QKeySequence(Qt::Key_Escape), window, window, &QWidget::close);
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window, this,
                      &AboutWindow::quitRequested);
        window->setMaximumSize(size);
        windowPlacement::placeAtPointer(window, size, QSize(200, 200));
        window_ = window;
    }
    window_->setWindowTitle(text("menu.about"));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close)
        window_->removeEventFilter(this);
    return false;
}

} // namespace velquin
