/*
 * Builds the settings window on demand and keeps at most one alive. A closed window deletes
 * itself, which empties the guarded pointer, so the next request builds another around the same
 * lasting state.
 */
#include "settings/SettingsWindowController.h"

#include "design/WindowPlacement.h"

namespace velquin {

SettingsWindowController::SettingsWindowController(SettingsWindow::Services services,
                                                   std::function<void(QWidget*)> installMainMenu,
                                                   QObject* parent)
    : QObject(parent), services_(std::move(services)),
      installMainMenu_(std::move(installMainMenu)) {}

SettingsWindowController::~SettingsWindowController() {
    // The window holds a reference to `state_`, so it must go before the members are destroyed;
    // after a close the pointer is null and this does nothing.
    delete window_;
}

void SettingsWindowController::show() {
    if (!window_) {
        SettingsWindow* window = SettingsWindow::make(services_, state_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &SettingsWindow::quitRequested, this,
                &SettingsWindowController::quitRequested);
        // On the screen under the pointer, as large as it has room for.
        windowPlacement::placeAtPointer(window, SettingsWindow::contentSize,
                                        SettingsWindow::minimumContentSize);
        installMainMenu_(window);
        window_ = window;
    }
    window_->show();
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
}

} // namespace velquin
