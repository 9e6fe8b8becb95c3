/*
 * Builds the About window on demand and keeps at most one: show() creates it if there is none,
 * then titles it and brings it forward either way. The window has no parent, so it ends either by
 * being closed or with this controller. Ctrl+Q inside it is passed on as quitRequested.
 */
#include "about/AboutWindowController.h"

#include "about/AboutView.h"
#include "i18n/Localization.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace velquin {

AboutWindowController::AboutWindowController(UrlOpener& opener, QObject* parent)
    : QObject(parent), opener_(opener) {}

AboutWindowController::~AboutWindowController() {
    delete window_;
}

AboutView* AboutWindowController::view() const {
    return window_ ? window_->findChild<AboutView*>() : nullptr;
}

void AboutWindowController::show() {
    if (!window_) {
        // The window manager's own frame, with a close button only; a fixed size.
        auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // Closing destroys the window instead of hiding it, together with the view, layout and
        // shortcuts it owns.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("about"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new AboutView(opener_, window));
        window->setFixedSize(AboutView::contentSize);
        window->installEventFilter(this);
        new QShortcut(QKeySequence::Close, window, window, &QWidget::close);
        // The receiver is this controller, not the window: the key only emits the signal and
        // leaves the window open.
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window, this,
                      &AboutWindowController::quitRequested);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // An available area of 1920x1040 at the origin has its center at (959, 519); less half
            // of 360x494, the window goes to (779, 272).
            window->move(area.center() - QPoint(AboutView::contentSize.width() / 2,
                                                AboutView::contentSize.height() / 2));
        }
        window_ = window;
    }
    window_->setWindowTitle(text("menu.about"));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool AboutWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close)
        window_->removeEventFilter(this);
    // False lets the close event go on to the window, which still has to act on it.
    return false;
}

} // namespace velquin
