#include "tray/TrayIcon.h"

#include "commands/Notifier.h"
#include "i18n/Localization.h"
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
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::show() {
    if (shown_)
        return;
    shown_ = true;
    makeIcon();
    // A new icon when the panel's StatusNotifierWatcher comes back (a restarted panel forgets
    // the items it had).
    auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                            QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayIcon::makeIcon);
    // With no tray at all, say once how to reach Velquin. A panel that starts a little later
    // than Velquin (both from the session's autostart) is given a few seconds.
    QTimer::singleShot(trayGrace, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            notifier_.post(text("notify.noTray.title"), text("notify.noTray.body"));
    });
}

void TrayIcon::makeIcon() {
    icon_.reset();
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setToolTip(QString::fromLatin1("Velquin"));
    icon_->setIcon(statusIcon(readiness_.ready()));
    icon_->setContextMenu(&menu_);
    // A left click opens the same menu as a right click.
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    menu_.popup(QCursor::pos());
                    menu_.activateWindow();
                }
            });
    icon_->show();
    fitXEmbedIcon();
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
