#include "tray/StatusMenu.h"

#include "commands/CaptureCommand.h"
#include "commands/Shortcuts.h"
#include "commands/TypingCommand.h"
#include "design/Artwork.h"
#include "history/ClipboardHistory.h"
#include "i18n/Graphemes.h"
#include "i18n/Localization.h"
#include "tray/MenuCommands.h"
#include "tray/MenuHeaderView.h"
#include "tray/Readiness.h"

#include <QMenu>
#include <QWidgetAction>

namespace velquin {

StatusMenu::StatusMenu(MenuCommands& commands, ClipboardHistory& history, Readiness& readiness,
                       Shortcuts& shortcuts, TypingCommand& typing, CaptureCommand& capture,
                       QObject* parent)
    : QObject(parent), commands_(commands), history_(history), readiness_(readiness),
      shortcuts_(shortcuts), typing_(typing), capture_(capture), menu_(std::make_unique<QMenu>()),
      appIcon_(appIcon()) {
    menu_->setTitle(QString::fromLatin1("Velquin"));
    // As it opens: readiness looked at again, and the shortcuts asked for again in case the
    // program that held one let it go.
    connect(menu_.get(), &QMenu::aboutToShow, &readiness_, &Readiness::refresh);
    connect(menu_.get(), &QMenu::aboutToShow, &shortcuts_, &Shortcuts::retry);
    connect(&readiness_, &Readiness::changed, this, &StatusMenu::showReadiness);
    connect(&history_, &ClipboardHistory::changed, this, &StatusMenu::rebuildHistory);
    connect(&shortcuts_, &Shortcuts::changed, this, &StatusMenu::showShortcuts);
    connect(&typing_, &TypingCommand::menuTitleChanged, this, &StatusMenu::showShortcuts);
    connect(&typing_, &TypingCommand::typingChanged, this, [this](bool typing) {
        if (stopAction_)
            stopAction_->setVisible(typing);
    });
    rebuild();
}

StatusMenu::~StatusMenu() = default;

QString StatusMenu::historyTitle(const QString& entry) {
    QString title = entry;
    title.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One line: every other line or paragraph break shows as one too; a tab would split the
    // title from its shortcut column, other control characters show nothing.
    QString line;
    line.reserve(title.size());
    for (const QChar c : std::as_const(title)) {
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            line += QChar(0x23CE);
            break;
        case '\t':
            line += QLatin1Char(' ');
            break;
        default:
            if (c.category() != QChar::Other_Control)
                line += c;
        }
    }
    const QString head = leadingGraphemes(line, historyTitleLength);
    if (head.size() < line.size())
        return head + QChar(0x2026);
    return line;
}

void StatusMenu::rebuild() {
    const bool ready = readiness_.ready();
    // The old items go once the event loop is back: one of them may be triggering this rebuild,
    // or be shown in the open menu right now.
    QMenu* menu = menu_.get();
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        if (QMenu* submenu = old->menu(); submenu && submenu->parent() == menu)
            submenu->deleteLater(); // with its own action
        else if (old->parent() == menu)
            old->deleteLater();
    }

    // The header: drawn by Velquin where Qt shows the menu, text and icon where a panel does.
    auto* header = new QWidgetAction(menu);
    auto* headerView = new MenuHeaderView(ready);
    header->setDefaultWidget(headerView);
    header->setText(MenuHeaderView::headerText(ready));
    header->setIcon(appIcon_);
    header->setEnabled(false);
    menu->addAction(header);
    header_ = header;
    headerView_ = headerView;
    menu->addSeparator();

    typeAction_ =
        commands_.addItem(menu, "menu.type", QStringLiteral("keyboard"), QColor(139, 61, 245));
    connect(typeAction_, &QAction::triggered, &typing_, [this] { typing_.typeClipboard(false); });
    stopAction_ =
        commands_.addItem(menu, "menu.stopTyping", QStringLiteral("cancel"), QColor(214, 48, 49));
    connect(stopAction_, &QAction::triggered, &typing_, &TypingCommand::stop);
    stopAction_->setVisible(typing_.isTyping());
    captureAction_ = commands_.addItem(menu, "menu.capture", QStringLiteral("document_scanner"),
                                       QColor::fromRgbF(0.06, 0.64, 0.68));
    connect(captureAction_, &QAction::triggered, &capture_, &CaptureCommand::captureText);
    showShortcuts();
    menu->addSeparator();

    // The history, newest first.
    historyAction_ = newHistoryMenu(menu)->menuAction();
    menu->addAction(historyAction_);
    menu->addSeparator();

    commands_.add(menu, MenuCommands::Command::settings);
    commands_.add(menu, MenuCommands::Command::updates);
    commands_.add(menu, MenuCommands::Command::about);
    menu->addSeparator();
    commands_.add(menu, MenuCommands::Command::quit);
}

void StatusMenu::showReadiness(bool ready) {
    if (headerView_)
        headerView_->setReady(ready);
    if (header_)
        header_->setText(MenuHeaderView::headerText(ready));
}

void StatusMenu::showShortcuts() {
    // A shortcut another program holds is no label of the item: the item says it is taken.
    const auto show = [this](QAction* action, const QString& title, Shortcuts::Command command) {
        if (!action)
            return;
        if (shortcuts_.isTaken(command)) {
            action->setText(text("menu.shortcutTaken").arg(title, Shortcuts::keysText(command)));
            action->setShortcut({});
        } else if (shortcuts_.isUnbound(command)) {
            action->setText(title);
            action->setShortcut({});
        } else {
            action->setText(title);
            action->setShortcut(Shortcuts::keys(command));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
    };
    // The layout of the receiving window shows with the typing, where one is chosen.
    show(typeAction_, typing_.menuTitle(), Shortcuts::Command::typeClipboard);
    show(captureAction_, text("menu.capture"), Shortcuts::Command::captureText);
}

QMenu* StatusMenu::newHistoryMenu(QMenu* parent) {
    auto* historyMenu = new QMenu(text("menu.history"), parent);
    historyMenu->menuAction()->setIcon(
        commands_.tile(QStringLiteral("history"), QColor(79, 70, 229)));
    const QStringList entries = history_.items();
    if (entries.isEmpty()) {
        historyMenu->addAction(text("menu.history.empty"))->setEnabled(false);
        return historyMenu;
    }
    const QIcon entryIcon = commands_.tile(QStringLiteral("content_paste"), QColor(6, 168, 200));
    for (const QString& entry : entries) {
        // Qt would take "&" for a mnemonic.
        QAction* action = historyMenu->addAction(
            historyTitle(entry).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setIcon(entryIcon);
        qsizetype tipLength = std::min<qsizetype>(entry.size(), historyToolTipLength);
        if (tipLength < entry.size() && entry.at(tipLength - 1).isHighSurrogate())
            --tipLength; // never half a character
        action->setToolTip(entry.left(tipLength));
        connect(action, &QAction::triggered, &typing_,
                [this, entry] { typing_.typeText(entry, false); });
    }
    historyMenu->addSeparator();
    QAction* clear = historyMenu->addAction(text("menu.history.clear"));
    clear->setIcon(commands_.tile(QStringLiteral("delete"), QColor::fromRgbF(0.9, 0.24, 0.27)));
    connect(clear, &QAction::triggered, &history_, [this] { history_.clear(); });
    return historyMenu;
}

void StatusMenu::rebuildHistory() {
    if (!historyAction_) {
        rebuild();
        return;
    }
    // A new submenu in place of the old one, which goes once the event loop is back (one of its
    // items may be triggering this, or it may be open right now).
    QMenu* menu = menu_.get();
    QAction* previous = historyAction_;
    historyAction_ = newHistoryMenu(menu)->menuAction();
    menu->insertAction(previous, historyAction_);
    menu->removeAction(previous);
    previous->menu()->deleteLater();
}

} // namespace velquin
