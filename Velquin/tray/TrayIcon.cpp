#include "tray/TrayIcon.h"

#include "design/Appearance.h"
#include "design/Palette.h"
#include "freedesktop/DBusMenuExporter.h"
#include "freedesktop/StatusNotifierItem.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/Logging.h"
#include "tray/MenuPlacement.h"
#include "tray/Readiness.h"
#include "tray/StatusIcon.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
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
        // A panel that does not draw the menu itself for a click asks Velquin to, at a place it
        // gives in the screen's device pixels.
        connect(item_.get(), &StatusNotifierItem::activated, this,
                [this](const QPoint& at) { popUpMenu(fromDevicePixels(at)); });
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
                    popUpMenu(icon_->geometry());
            });
    icon_->show();
    fitXEmbedIcon();
}

QRect TrayIcon::fromDevicePixels(const QPoint& point) {
    // Some hosts give no place (0, 0): the pointer is where the click was.
    if (point.isNull())
        return {};
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QRect device(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
        if (device.contains(point))
            return {logical.topLeft() + (QPointF(point - logical.topLeft()) / ratio).toPoint(),
                    QSize(1, 1)};
    }
    return {};
}

void TrayIcon::popUpMenu(const QRect& anchor) {
    const QRect at = anchor.isValid() ? anchor : QRect(QCursor::pos(), QSize(1, 1));
    QScreen* screen = QGuiApplication::screenAt(at.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        menu_.popup(at.topLeft());
        return;
    }
    // In the panel's colours where they can be seen (an X11 screen), else in Velquin's.
    const QRect geometry = screen->geometry();
    // A place a panel gave is somewhere on the icon: a slot's size around it.
    const QRect slot = at.width() > 1 ? at : QRect(at.center() - QPoint(16, 16), QSize(32, 32));
    const QRect around = slot.intersected(geometry);
    const QImage picture = screen
                               ->grabWindow(0, around.x() - geometry.x(), around.y() - geometry.y(),
                                            around.width(), around.height())
                               .toImage()
                               .scaled(around.size());
    const std::optional<bool> dark =
        menuPlacement::darkAround(picture, slot.translated(-around.topLeft()));
    const QPalette palette = designPalette(dark.value_or(Appearance::shared().isDark()));
    menu_.setPalette(palette);
    for (QMenu* submenu : menu_.findChildren<QMenu*>())
        submenu->setPalette(palette);
    menu_.ensurePolished();
    menu_.popup(
        menuPlacement::position(at, menu_.sizeHint(), geometry, screen->availableGeometry()));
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
