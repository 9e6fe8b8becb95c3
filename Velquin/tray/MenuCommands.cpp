#include "tray/MenuCommands.h"

#include "design/Artwork.h"
#include "i18n/Localization.h"
#include "updates/Updates.h"

#include <QAction>
#include <QMenu>

namespace velquin {

// Both callbacks must hold a function: they are called without a test, and an empty std::function
// throws. Updates must outlive this object.
MenuCommands::MenuCommands(Updates& updates, std::function<void()> showAbout,
                           std::function<void()> showSettings, QObject* parent)
    : QObject(parent), updates_(updates), showAbout_(std::move(showAbout)),
      showSettings_(std::move(showSettings)) {}

QIcon MenuCommands::tile(const QString& symbol, const QColor& accent) {
    // Kept across rebuilds: each icon draws its pixmaps once, not at every clipboard change.
    const QString key = symbol + QLatin1Char('|') + QString::number(accent.rgba64(), 16);
    // The key joins the symbol and the full colour in hexadecimal, so one symbol on two accents
    // gets two entries.
    if (const auto it = tiles_.constFind(key); it != tiles_.cend())
        return *it;
    // A symbol without a glyph gives an empty icon, which is cached like the others; the item then
    // shows its text alone.
    const QIcon icon = menuIcon(symbol, accent).value_or(QIcon());
    tiles_.insert(key, icon);
    return icon;
}

QAction* MenuCommands::addItem(QMenu* menu, const char* titleKey, const QString& symbol,
                               const QColor& accent, const QKeySequence& keys) {
    QAction* action = menu->addAction(text(titleKey));
    action->setIcon(tile(symbol, accent));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // The widget context ties the key to its menu's focus. With the default window context,
        // the same command in two menus could make the key ambiguous.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

QAction* MenuCommands::add(QMenu* menu, Command command) {
    QAction* action = nullptr;
    switch (command) {
    case Command::about:
        action =
            addItem(menu, "menu.about", QStringLiteral("info"), QColor::fromRgbF(0.23, 0.51, 0.96));
        connect(action, &QAction::triggered, this, [this] { showAbout_(); });
        break;
    case Command::settings:
        action =
            addItem(menu, "menu.settings", QStringLiteral("settings"),
                    QColor::fromRgbF(0.45, 0.47, 0.54), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        connect(action, &QAction::triggered, this, [this] { showSettings_(); });
        break;
    case Command::updates: {
        action = addItem(menu, "menu.updates", QStringLiteral("sync"),
                         QColor::fromRgbF(0.16, 0.72, 0.42));
        // A build without a feed gets its updates from the system's packages: no item that
        // could never act. Otherwise the item follows whether a check can start.
        Updates* updates = &updates_;
        action->setVisible(updates->hasFeed());
        const auto follow = [updates, action] { action->setEnabled(updates->canCheck()); };
        follow();
        // The action is the context object, so the connection ends when a rebuilt menu deletes it;
        // otherwise follow would use a dangling pointer. The call before it sets the initial
        // state.
        connect(updates, &Updates::changed, action, follow);
        connect(action, &QAction::triggered, updates, &Updates::checkNow);
        break;
    }
    case Command::quit:
        action = addItem(menu, "menu.quit", QStringLiteral("power_settings_new"),
                         QColor::fromRgbF(0.9, 0.24, 0.27), QKeySequence(Qt::CTRL | Qt::Key_Q));
        connect(action, &QAction::triggered, this, &MenuCommands::quitRequested);
        break;
    }
    return action;
}

} // namespace velquin
