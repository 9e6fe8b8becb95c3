#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QMenu;

namespace velquin {

class CaptureCommand;
class ClipboardHistory;
class MenuCommands;
class MenuHeaderView;
class Readiness;
class Shortcuts;
class TypingCommand;

/// The menu of the tray icon: a header with Velquin's readiness, the two commands with their
/// shortcuts, the history, and the application's commands.
///
/// It is one menu all along, the one a panel reads over the session bus: Qt frees the export of
/// a menu that is replaced while a panel's call to it may still be queued. So the menu stays;
/// every item in it is new at each `rebuild`, and the history submenu is new after each change
/// of the history.
class StatusMenu : public QObject {
    Q_OBJECT
public:
    /// User-perceived characters of a history entry shown in its menu title.
    static constexpr int historyTitleLength = 40;
    /// Characters of a history entry carried by its tool tip: the panel asks for the whole menu
    /// over the session bus, so a large entry must not travel with it.
    static constexpr int historyToolTipLength = 1000;

    StatusMenu(MenuCommands& commands, ClipboardHistory& history, Readiness& readiness,
               Shortcuts& shortcuts, TypingCommand& typing, CaptureCommand& capture,
               QObject* parent = nullptr);
    ~StatusMenu() override;

    QMenu* menu() const { return menu_.get(); }

    /// A history entry as its menu title: one line, line breaks shown as ⏎, at most
    /// `historyTitleLength` user-perceived characters then "…".
    static QString historyTitle(const QString& entry);

public slots:
    /// Fills the menu with new items made from the history, readiness and shortcuts of now.
    void rebuild();

private:
    void rebuildHistory();
    void showReadiness(bool ready);
    void showShortcuts();
    /// A new history submenu, newest entry first, owned by `parent`.
    QMenu* newHistoryMenu(QMenu* parent);

    MenuCommands& commands_;
    ClipboardHistory& history_;
    Readiness& readiness_;
    Shortcuts& shortcuts_;
    TypingCommand& typing_;
    CaptureCommand& capture_;
    std::unique_ptr<QMenu> menu_;
    QIcon appIcon_;
    QPointer<QAction> header_;
    QPointer<MenuHeaderView> headerView_;
    QPointer<QAction> typeAction_;
    /// Shown while a run types: where Escape cannot be watched, the way to stop it.
    QPointer<QAction> stopAction_;
    QPointer<QAction> captureAction_;
    QPointer<QAction> historyAction_;
};

} // namespace velquin
