#include "settings/SettingsWindow.h"

#include "design/WindowPlacement.h"

namespace velquin {

SettingsWindow::SettingsWindow(SettingsView::Services services,
                               std::function<void(QWidget*)> installMainMenu, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      installMainMenu_(std::move(installMainMenu)) {}

SettingsWindow::~SettingsWindow() {
    delete window_;
}

void SettingsWindow::show() {
    if (!window_) {
        SettingsView* window = SettingsView::make(services_, state_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &SettingsView::quitRequested, this, &SettingsWindow::quitRequested);
        // On the screen under the pointer, as large as it has room for.
        windowPlacement::placeAtPointer(window, SettingsView::contentSize,
                                        SettingsView::minimumContentSize);
        installMainMenu_(window);
        window_ = window;
    }
    window_->show();
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

} // namespace velquin
