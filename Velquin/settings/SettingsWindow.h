#pragma once

#include "settings/SettingsView.h"
#include "settings/SettingsWindowState.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace velquin {

/// Opens the settings window, one at a time: a second request brings the open one to the front;
/// a request after it was closed builds a new one, on the tab that was last chosen.
class SettingsWindow : public QObject {
    Q_OBJECT
public:
    /// Each window works with `services`; `installMainMenu` puts the application's main menu on
    /// it.
    SettingsWindow(SettingsView::Services services, std::function<void(QWidget*)> installMainMenu,
                   QObject* parent = nullptr);
    ~SettingsWindow() override;

    /// Which tab the window shows; it outlives the window.
    SettingsWindowState& state() { return state_; }
    /// The window while it is open.
    SettingsView* window() const { return window_; }

public slots:
    /// Opens the window (made anew after it was closed) and brings it forward.
    void show();

signals:
    /// Ctrl+Q in the window, or a relaunch under way: quit Velquin.
    void quitRequested();

private:
    SettingsView::Services services_;
    std::function<void(QWidget*)> installMainMenu_;
    SettingsWindowState state_;
    QPointer<SettingsView> window_;
};

} // namespace velquin
