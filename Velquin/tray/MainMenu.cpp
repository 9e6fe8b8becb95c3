#include "tray/MainMenu.h"

#include "i18n/Localization.h"
#include "tray/MenuCommands.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace velquin {

QMenuBar* installMainMenu(QWidget* window, MenuCommands& commands) {
    auto* bar = new QMenuBar(window);
    QMenu* application = bar->addMenu(QString::fromLatin1("Velquin"));
    commands.add(application, MenuCommands::Command::about);
    application->addSeparator();
    commands.add(application, MenuCommands::Command::settings);
    commands.add(application, MenuCommands::Command::updates);
    application->addSeparator();
    commands.add(application, MenuCommands::Command::quit);

    // The edit menu acts on the focused field, as its own shortcuts do.
    QMenu* edit = bar->addMenu(text("mainmenu.edit"));
    const struct {
        const char* key;
        const char* slot;
        QKeySequence::StandardKey keys;
    } editing[] = {{"mainmenu.cut", "cut", QKeySequence::Cut},
                   {"mainmenu.copy", "copy", QKeySequence::Copy},
                   {"mainmenu.paste", "paste", QKeySequence::Paste},
                   {"mainmenu.selectAll", "selectAll", QKeySequence::SelectAll}};
    for (const auto& command : editing) {
        QAction* action = edit->addAction(text(command.key));
        action->setShortcut(command.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        const char* slot = command.slot;
        QObject::connect(action, &QAction::triggered, bar, [slot] {
            if (QWidget* focus = QApplication::focusWidget())
                QMetaObject::invokeMethod(focus, slot);
        });
    }
    // Where the desktop shows a global menu, Qt exports the bar there; elsewhere nothing of it
    // is drawn in the window.
    if (!bar->isNativeMenuBar())
        bar->hide();
    return bar;
}

} // namespace velquin
