#pragma once

#include "SettingsTab.h"
#include "design/PaintCache.h"
#include "platform/SessionAccess.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QScrollArea;

namespace velquin {

class FocusedWindow;
class HintText;
class IconChip;
class Notifier;
class Permissions;
class Settings;
class SettingsWindowState;
class Shortcuts;
class Sidebar;
class SidebarRow;
class StatusPill;
class Updates;
class UrlOpener;
class DesignLabel;

/// The settings window: a sidebar of the five tabs (with Velquin's readiness and its
/// shortcuts), and the selected tab's header and content. It shows the tab its state holds and
/// keeps the permission flags current by looking again every second.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    /// The size it opens at where the screen has room.
    static constexpr QSize contentSize{820, 640};
    /// The smallest it gets on a small screen: the content scrolls, and the sidebar's footer (its
    /// shortcuts and the version, which the General tab and About also show) makes way.
    static constexpr QSize minimumContentSize{600, 360};

    /// What the window and its tabs work with.
    struct Services {
        Settings& settings;
        Updates& updates;
        Permissions& permissions;
        Notifier& notifier;
        UrlOpener& opener;
        Shortcuts& shortcuts;
        /// The window that has the focus, for the rules of the receiving windows' layouts.
        FocusedWindow& focusedWindow;
        /// The recognizer's languages, read when the capture tab is built.
        std::function<QStringList()> supportedLanguages;
        /// Starts a new Velquin for the language chosen, and says whether it did; this one then
        /// quits.
        std::function<bool()> relaunch;
    };

    /// A new window around `state`, on the tab it holds.
    static SettingsView* make(Services services, SettingsWindowState& state);

    /// Shows `tab`, gliding there.
    void selectTab(SettingsTab tab);
    /// Reads the two permissions again; a flag is written only when it changed.
    void refreshPermissions();

    bool typingAccess() const { return typingAccess_; }
    bool screenAccess() const { return screenAccess_; }
    SidebarRow* row(SettingsTab tab) const;
    StatusPill* pill() const;
    /// What says that changes do not reach the settings file (hidden while they do).
    HintText* saveWarning() const { return saveWarning_; }
    /// The selected tab's view.
    QWidget* content() const { return content_; }
    /// How many times a flag was written (for inspection).
    int flagWrites() const { return flagWrites_; }

signals:
    /// Ctrl+Q in the window: quit Velquin.
    void quitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SettingsView(Services services, SettingsWindowState& state);
    void showTab(SettingsTab tab, bool animated);
    void updateReadiness();
    void showSaveState();
    QWidget* makeTabView(SettingsTab tab);

    Services services_;
    SettingsWindowState& state_;
    bool typingAccess_;
    bool screenAccess_;
    SessionAccess::Consent typingConsent_;
    int flagWrites_ = 0;
    QTimer refresh_;
    Sidebar* sidebar_ = nullptr;
    IconChip* headerChip_ = nullptr;
    DesignLabel* headerTitle_ = nullptr;
    DesignLabel* headerSubtitle_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    HintText* saveWarning_ = nullptr;
    QPointer<QWidget> content_;
    PaintCache backdrop_;
};

} // namespace velquin
