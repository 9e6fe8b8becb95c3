#include "tray/TrayIcon.h"

#include "freedesktop/DBusMenuExporter.h"
#include "freedesktop/StatusNotifierItem.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/Logging.h"
#include "tray/Readiness.h"
#include "tray/StatusIcon.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace velquin {

TrayIcon::TrayIcon(QMenu& menu, Readiness& readiness, Notifier& notifier, QObject* parent)
    : QObject(parent), menu_(menu), readiness_(readiness), notifier_(notifier) {
    connect(&readiness_, &Readiness::changed, this, [this](bool ready) {
        if (icon_)
            icon_->setIcon(statusIcon(ready));
        if (item_)
            item_->setIcon(statusIcon(ready));
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::show() {
    if (shown_)
        return;
    shown_ = true;
    makeIcon();
    // A panel that speaks StatusNotifierItem and comes after an XEmbed tray takes the icon (the
    // item registers itself again with a panel that restarts).
    auto* watcher = new QDBusServiceWatcher(QLatin1String(StatusNotifierItem::watcherService),
                                            QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (!item_)
            makeIcon();
    });
    // With no tray at all, say once how to reach Velquin. A panel that starts a little later
    // than Velquin (both from the session's autostart) is given a few seconds.
    QTimer::singleShot(trayGrace, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable() &&
            !StatusNotifierItem::watcherPresent(QDBusConnection::sessionBus()))
            notifier_.post(text("notify.noTray.title"), text("notify.noTray.body"));
    });
}

void TrayIcon::makeIcon() {
    icon_.reset();
    item_.reset();
    exporter_.reset();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (StatusNotifierItem::watcherPresent(bus)) {
        // The panel draws the menu in its own look, for either click.
        exporter_ = std::make_unique<DBusMenuExporter>(
            &menu_, bus, QStringLiteral("/StatusNotifierMenu"),
            DBusMenuExporter::keyNamesFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP")));
        item_ = std::make_unique<StatusNotifierItem>(bus, QStringLiteral("Velquin"),
                                                     QStringLiteral("Velquin"));
        item_->setIcon(statusIcon(readiness_.ready()));
        item_->setToolTip(QStringLiteral("Velquin"));
        item_->setMenu(QDBusObjectPath(exporter_->path()));
        // A panel that does not draw menus asks Velquin to.
        connect(item_.get(), &StatusNotifierItem::activated, this, &TrayIcon::popUpMenu);
        if (item_->show()) {
            qCDebug(logTray) << "tray: StatusNotifierItem (a StatusNotifierWatcher runs)";
            return;
        }
        qCDebug(logTray) << "the StatusNotifierItem could not be registered";
        item_.reset();
        exporter_.reset();
    }
    // An XEmbed tray: Velquin draws its menu, for either click.
    qCDebug(logTray) << "tray: XEmbed (no StatusNotifierWatcher)";
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setToolTip(QStringLiteral("Velquin"));
    icon_->setIcon(statusIcon(readiness_.ready()));
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
                    popUpMenu();
            });
    icon_->show();
    fitXEmbedIcon();
}

void TrayIcon::popUpMenu() {
    menu_.popup(QCursor::pos());
    menu_.activateWindow();
}

void TrayIcon::fitXEmbedIcon() {
    // Where the tray speaks XEmbed, Qt docks a window of its own that asks for 22 by 22 of its
    // units: at a scale of 2 that is 44 device pixels, twice the panel's slot, and the icon is
    // drawn off to one side. It asks for 22 device pixels, the size trays expect, instead.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("QSystemTrayIconSys"))
            continue;
        const qreal ratio = window->devicePixelRatioF();
        if (ratio <= 1.0)
            continue;
        const QSize slot = (QSizeF(22, 22) / ratio).toSize().expandedTo(QSize(1, 1));
        window->setMinimumSize(slot);
        window->resize(slot);
    }
}

} // namespace velquin
