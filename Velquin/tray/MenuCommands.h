#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace velquin {

class Updates;

/// The items the status menu and the main menu both hold (About, Settings, Check for Updates,
/// Quit), and the icons of menu items, each drawn once however often the menus are rebuilt.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    enum class Command { about, settings, updates, quit };

    /// `showAbout` and `showSettings` open their windows.
    MenuCommands(Updates& updates, std::function<void()> showAbout,
                 std::function<void()> showSettings, QObject* parent = nullptr);

    /// Adds the item of `command` to `menu`.
    QAction* add(QMenu* menu, Command command);
    /// Adds an item with a menu tile of `symbol` on `accent` and, where given, the label of its
    /// shortcut (which also works inside the open menu).
    QAction* addItem(QMenu* menu, const char* titleKey, const QString& symbol, const QColor& accent,
                     const QKeySequence& keys = {});
    /// The menu tile of `symbol` on `accent`.
    QIcon tile(const QString& symbol, const QColor& accent);

signals:
    /// Quit was chosen.
    void quitRequested();

private:
    Updates& updates_;
    std::function<void()> showAbout_;
    std::function<void()> showSettings_;
    QHash<QString, QIcon> tiles_;
};

} // namespace velquin
