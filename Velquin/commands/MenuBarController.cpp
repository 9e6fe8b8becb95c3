#include "commands/MenuBarController.h"

#include "commands/Notifier.h"
#include "history/ClipboardHistory.h"
#include "hotkeys/HotkeyManager.h"
#include "i18n/Localization.h"
#include "permissions/Permissions.h"
#include "platform/Pasteboard.h"
#include "settings/Settings.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowState.h"
#include "tray/MenuHeaderView.h"
#include "tray/StatusIcon.h"
#include "updates/Updates.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextBoundaryFinder>
#include <QWidgetAction>

namespace velquin {

namespace {

// The accents of the menu tiles, as 8-bit or as unit components.
QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}
QColor unit(double r, double g, double b) {
    return QColor::fromRgbF(r, g, b);
}

} // namespace

MenuBarController::MenuBarController(Settings& settings, KeyboardTyper& typer,
                                     HotkeyManager* hotkeys, Services services, QObject* parent)
    : QObject(parent), settings_(settings), typer_(typer), services_(std::move(services)),
      settingsState_(new SettingsWindowState(this)) {
    statusTimer_.setInterval(statusInterval);
    connect(&statusTimer_, &QTimer::timeout, this, &MenuBarController::refreshStatus);
    refreshStatus();
    if (services_.statusItem) {
        makeStatusItem();
        // A new icon when the panel's StatusNotifierWatcher comes back (a restarted panel forgets
        // the items it had).
        auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                                QDBusConnection::sessionBus(),
                                                QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
                &MenuBarController::makeStatusItem);
        // With no tray at all, say once how to reach Velquin. A panel that starts a little later
        // than Velquin (both from the session's autostart) is given a few seconds.
        QTimer::singleShot(trayGrace, this, [this] {
            if (!QSystemTrayIcon::isSystemTrayAvailable())
                services_.notifier.post(text("notify.noTray.title"), text("notify.noTray.body"));
        });
    }
    buildMenu();
    if (services_.history)
        connect(services_.history, &ClipboardHistory::changed, this,
                &MenuBarController::rebuildHistoryMenu);
    if (hotkeys) {
        QPointer<MenuBarController> self(this);
        hotkeys->registerHotkey(HotkeyManager::typeShortcut, typeHotkeyId, [self] {
            // Later, on the main loop: the shortcut's own handling ends first.
            QMetaObject::invokeMethod(
                qApp,
                [self] {
                    if (self)
                        self->typeClipboard(true);
                },
                Qt::QueuedConnection);
        });
        if (services_.capturer) {
            hotkeys->registerHotkey(HotkeyManager::captureShortcut, captureHotkeyId, [self] {
                QMetaObject::invokeMethod(
                    qApp,
                    [self] {
                        if (self)
                            self->captureText();
                    },
                    Qt::QueuedConnection);
            });
        }
    }
}

MenuBarController::~MenuBarController() {
    delete settingsWindow_;
}

void MenuBarController::makeStatusItem() {
    statusItem_.reset();
    statusItem_ = std::make_unique<QSystemTrayIcon>();
    statusItem_->setToolTip(QString::fromLatin1("Velquin"));
    statusItem_->setIcon(statusIcon(lastReady_.value_or(false)));
    if (statusMenu_)
        statusItem_->setContextMenu(statusMenu_.get());
    // A left click opens the same menu as a right click (which refreshes readiness as it opens).
    connect(statusItem_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger && statusMenu_) {
                    statusMenu_->popup(QCursor::pos());
                    statusMenu_->activateWindow();
                }
            });
    statusItem_->show();
}

void MenuBarController::refreshStatus() {
    const bool ready = services_.permissions.accessibilityGranted();
    // Readiness can only change while Velquin is not ready (no injection in this session yet).
    if (ready)
        statusTimer_.stop();
    else if (!statusTimer_.isActive())
        statusTimer_.start();
    if (lastReady_ == ready)
        return;
    lastReady_ = ready;
    if (statusItem_)
        statusItem_->setIcon(statusIcon(ready));
    if (headerView_)
        headerView_->setReady(ready);
    if (statusMenu_ && !statusMenu_->actions().isEmpty()) {
        QAction* header = statusMenu_->actions().first();
        header->setText(MenuHeaderView::headerText(ready));
    }
}

QString MenuBarController::historyTitle(const QString& entry) {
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
    title = line;
    const QString head = leadingCharacters(title, historyTitleLength);
    if (head.size() < title.size())
        return head + QChar(0x2026);
    return title;
}

QIcon MenuBarController::menuTile(const QString& symbol, const QColor& accent) {
    // Kept across rebuilds: each icon draws its pixmaps once, not at every clipboard change.
    const QString key = symbol + QLatin1Char('|') + QString::number(accent.rgba64(), 16);
    if (const auto it = menuTiles_.constFind(key); it != menuTiles_.cend())
        return *it;
    const QIcon icon = menuIcon(symbol, accent).value_or(QIcon());
    menuTiles_.insert(key, icon);
    return icon;
}

QAction* MenuBarController::addCommand(QMenu* menu, const char* titleKey, const QString& symbol,
                                       const QColor& accent, const QKeySequence& keys) {
    QAction* action = menu->addAction(text(titleKey));
    action->setIcon(menuTile(symbol, accent));
    if (!keys.isEmpty()) {
        // A label of the shortcut that works everywhere; inside the open menu it works too.
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

QAction* MenuBarController::addAppCommand(QMenu* menu, AppCommand command) {
    QAction* action = nullptr;
    switch (command) {
    case AppCommand::about:
        action = addCommand(menu, "menu.about", QStringLiteral("info"), unit(0.23, 0.51, 0.96));
        action->setEnabled(bool(services_.showAbout));
        connect(action, &QAction::triggered, this, &MenuBarController::showAboutWindow);
        break;
    case AppCommand::settings:
        action = addCommand(menu, "menu.settings", QStringLiteral("gearshape.fill"),
                            unit(0.45, 0.47, 0.54), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        connect(action, &QAction::triggered, this, &MenuBarController::showSettingsWindow);
        break;
    case AppCommand::updates:
        action = addCommand(menu, "menu.updates", QStringLiteral("arrow.triangle.2.circlepath"),
                            unit(0.16, 0.72, 0.42));
        action->setEnabled(false);
        if (Updates* updates = services_.updates) {
            // The item follows whether a check can start, for as long as it lives.
            const auto follow = [updates, action] {
                action->setEnabled(updates->validateMenuItem(Updates::Command::checkNow));
            };
            follow();
            connect(updates, &Updates::changed, action, follow);
            connect(action, &QAction::triggered, updates, &Updates::checkNow);
        }
        break;
    case AppCommand::quit:
        action = addCommand(menu, "menu.quit", QStringLiteral("power"), unit(0.9, 0.24, 0.27),
                            QKeySequence(Qt::CTRL | Qt::Key_Q));
        connect(action, &QAction::triggered, this, &MenuBarController::quitRequested);
        break;
    }
    return action;
}

void MenuBarController::buildMenu() {
    // The readiness shown now (refreshed before the first menu is built).
    const bool ready = lastReady_.value_or(false);
    // The panel talks to one exported menu for as long as Velquin runs: Qt frees the export of a
    // menu that is replaced while a panel's call to it may still be queued. So the menu stays and
    // every item in it is new at each rebuild; the old items go once the event loop is back (one
    // of them may be triggering this rebuild, or be shown in the open menu right now).
    if (!statusMenu_) {
        statusMenu_ = std::make_unique<QMenu>();
        statusMenu_->setTitle(QString::fromLatin1("Velquin"));
        connect(statusMenu_.get(), &QMenu::aboutToShow, this, &MenuBarController::refreshStatus);
    }
    QMenu* menu = statusMenu_.get();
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
    if (appIcon_.isNull())
        appIcon_ = appIcon();
    header->setIcon(appIcon_);
    header->setEnabled(false);
    menu->addAction(header);
    headerView_ = headerView;
    menu->addSeparator();

    connect(addCommand(menu, "menu.type", QStringLiteral("keyboard.fill"), rgb(139, 61, 245),
                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V)),
            &QAction::triggered, this, &MenuBarController::typeClipboardFromMenu);
    QAction* capture =
        addCommand(menu, "menu.capture", QStringLiteral("text.viewfinder"), unit(0.06, 0.64, 0.68),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    connect(capture, &QAction::triggered, this, &MenuBarController::captureTextFromMenu);
    capture->setEnabled(services_.capturer != nullptr);
    menu->addSeparator();

    // The history, newest first.
    historyAction_ = newHistoryMenu(menu)->menuAction();
    menu->addAction(historyAction_);
    menu->addSeparator();

    addAppCommand(menu, AppCommand::settings);
    addAppCommand(menu, AppCommand::updates);
    addAppCommand(menu, AppCommand::about);
    menu->addSeparator();
    addAppCommand(menu, AppCommand::quit);

    if (statusItem_ && statusItem_->contextMenu() != menu)
        statusItem_->setContextMenu(menu);
}

QMenu* MenuBarController::newHistoryMenu(QMenu* parent) {
    auto* historyMenu = new QMenu(text("menu.history"), parent);
    historyMenu->menuAction()->setIcon(
        menuTile(QStringLiteral("clock.arrow.circlepath"), rgb(79, 70, 229)));
    const QStringList entries = services_.history ? services_.history->items() : QStringList();
    if (entries.isEmpty()) {
        historyMenu->addAction(text("menu.history.empty"))->setEnabled(false);
    } else {
        const QIcon entryIcon = menuTile(QStringLiteral("doc.on.clipboard.fill"), rgb(6, 168, 200));
        for (const QString& entry : entries) {
            // Qt would take "&" for a mnemonic.
            QAction* action = historyMenu->addAction(
                historyTitle(entry).replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setIcon(entryIcon);
            action->setData(entry);
            qsizetype tipLength = std::min<qsizetype>(entry.size(), historyToolTipLength);
            if (tipLength < entry.size() && entry.at(tipLength - 1).isHighSurrogate())
                --tipLength; // never half a character
            action->setToolTip(entry.left(tipLength));
            connect(action, &QAction::triggered, this,
                    [this, action] { typeHistoryItem(action->data()); });
        }
        historyMenu->addSeparator();
        QAction* clear = historyMenu->addAction(text("menu.history.clear"));
        clear->setIcon(menuTile(QStringLiteral("trash.fill"), unit(0.9, 0.24, 0.27)));
        connect(clear, &QAction::triggered, this, &MenuBarController::clearHistory);
    }
    return historyMenu;
}

void MenuBarController::rebuildHistoryMenu() {
    if (!statusMenu_ || !historyAction_) {
        buildMenu();
        return;
    }
    // A new submenu in place of the old one, which goes once the event loop is back (one of its
    // items may be triggering this, or it may be open right now).
    QMenu* menu = statusMenu_.get();
    QAction* previous = historyAction_;
    historyAction_ = newHistoryMenu(menu)->menuAction();
    menu->insertAction(previous, historyAction_);
    menu->removeAction(previous);
    previous->menu()->deleteLater();
}

void MenuBarController::clearHistory() {
    // A history that changed has rebuilt the menu already.
    if (!services_.history || !services_.history->clear())
        rebuildHistoryMenu();
}

void MenuBarController::showAboutWindow() {
    if (services_.showAbout)
        services_.showAbout();
}

SettingsWindow* MenuBarController::settingsWindow() const {
    return settingsWindow_;
}

QMenuBar* MenuBarController::buildMainMenu(QWidget* window) {
    auto* bar = new QMenuBar(window);
    // The application menu. Its shortcuts work through the window's own; here they are labels.
    QMenu* application = bar->addMenu(QString::fromLatin1("Velquin"));
    addAppCommand(application, AppCommand::about);
    application->addSeparator();
    addAppCommand(application, AppCommand::settings);
    addAppCommand(application, AppCommand::updates);
    application->addSeparator();
    addAppCommand(application, AppCommand::quit);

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
        connect(action, &QAction::triggered, this, [slot] {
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

void MenuBarController::showSettingsWindow() {
    if (!services_.updates || !services_.opener)
        return;
    if (!settingsWindow_) {
        SettingsWindow* window = SettingsWindow::make(
            {settings_, *settingsState_, *services_.updates, services_.permissions,
             services_.notifier, *services_.opener, services_.supportedLanguages});
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &SettingsWindow::quitRequested, this, &MenuBarController::quitRequested);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window->move(area.center() - QPoint(SettingsWindow::contentSize.width() / 2,
                                                SettingsWindow::contentSize.height() / 2));
        }
        buildMainMenu(window);
        settingsWindow_ = window;
    }
    settingsWindow_->show();
    settingsWindow_->setWindowState(settingsWindow_->windowState() & ~Qt::WindowMinimized);
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

double MenuBarController::typingWait(bool fromHotkey, TypingDelay delay) {
    return fromHotkey ? 0.3 : typingDelay::delaySeconds(delay);
}

void MenuBarController::typeClipboardFromMenu() {
    typeClipboard(false);
}

void MenuBarController::typeClipboard(bool fromHotkey) {
    const std::optional<QString> text = services_.pasteboard.string();
    if (!text || text->isEmpty()) {
        services_.notifier.post(velquin::text("notify.nothingToType.title"),
                                velquin::text("notify.nothingToType.body"));
        return;
    }
    startTyping(*text, fromHotkey);
}

void MenuBarController::typeHistoryItem(const QVariant& representedObject) {
    if (representedObject.typeId() != QMetaType::QString)
        return;
    startTyping(representedObject.toString(), false);
}

void MenuBarController::startTyping(const QString& text, bool fromHotkey) {
    if (!services_.permissions.accessibilityGranted()) {
        services_.permissions.requestAccessibility();
        Permissions& permissions = services_.permissions;
        services_.notifier.alert(velquin::text("alert.accessibility.title"),
                                 velquin::text("alert.accessibility.message"),
                                 [&permissions] { permissions.openAccessibilitySettings(); });
        return;
    }
    Notifier& notifier = services_.notifier;
    const bool accepted =
        typer_.type(text, settings_.typingSpeed(), typingWait(fromHotkey, settings_.typingDelay()),
                    [&notifier](KeyboardTyper::Outcome outcome) {
                        if (outcome == KeyboardTyper::Outcome::cancelled)
                            notifier.post(velquin::text("notify.cancelled.title"), QString());
                    });
    if (!accepted)
        notifier.post(velquin::text("notify.busy.title"), velquin::text("notify.busy.body"));
}

void MenuBarController::captureTextFromMenu() {
    captureText();
}

void MenuBarController::captureText() {
    if (!services_.capturer)
        return;
    // The result may come back after this controller is gone: only the history needs it.
    QPointer<MenuBarController> self(this);
    Services services = services_;
    services.history = nullptr;
    services.supportedLanguages = nullptr;
    services_.capturer->capture([self, services](const TextCapturer::Result& result) {
        if (self)
            self->handleCaptureResult(result);
        else
            deliverCaptureResult(services, result);
    });
}

void MenuBarController::handleCaptureResult(const TextCapturer::Result& result) {
    deliverCaptureResult(services_, result);
}

void MenuBarController::deliverCaptureResult(const Services& services,
                                             const TextCapturer::Result& result) {
    using Kind = TextCapturer::Result::Kind;
    switch (result.kind) {
    case Kind::cancelled:
        return;
    case Kind::noText:
        services.notifier.post(velquin::text("notify.noText.title"), QString());
        return;
    case Kind::screenPermissionDenied: {
        Permissions& permissions = services.permissions;
        services.notifier.alert(velquin::text("alert.screen.title"),
                                velquin::text("alert.screen.message"),
                                [&permissions] { permissions.openScreenRecordingSettings(); });
        return;
    }
    case Kind::text:
        services.pasteboard.setString(result.text);
        // Recorded now so that the menu shows it at once; the next look at the clipboard finds
        // the same text as the newest entry and changes nothing.
        if (services.history)
            services.history->record(result.text);
        services.notifier.post(velquin::text("notify.copied.title"),
                               leadingCharacters(result.text, copiedPreviewLength));
        return;
    }
}

QString MenuBarController::leadingCharacters(const QString& text, int length) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype end = 0;
    while (count < length) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
        ++count;
    }
    return text.left(end);
}

} // namespace velquin
