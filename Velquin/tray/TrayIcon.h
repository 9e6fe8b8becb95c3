#pragma once

#include <QObject>
#include <QRect>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace velquin {

class DBusMenuExporter;
class Notifier;
class Readiness;
class StatusNotifierItem;

/// Velquin's icon in the desktop's tray, showing its readiness; a click of either button opens
/// `menu`: where the panel speaks StatusNotifierItem, the panel draws the menu, offered on the
/// bus, for both clicks; in an XEmbed tray Velquin draws it. It comes back by itself when the
/// panel restarts, and with no tray at all Velquin says once how to reach it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    /// How long after `show` a tray may still appear before Velquin says there is none.
    static constexpr int trayGrace = 5000;

    TrayIcon(QMenu& menu, Readiness& readiness, Notifier& notifier, QObject* parent = nullptr);
    ~TrayIcon() override;

    /// Puts the icon in the tray, and from now on back in it whenever the panel restarts.
    void show();
    /// The icon while it is shown in an XEmbed tray.
    QSystemTrayIcon* icon() const { return icon_.get(); }
    /// The item while it is shown in a StatusNotifierItem panel.
    StatusNotifierItem* item() const { return item_.get(); }

private:
    void makeIcon();
    void fitXEmbedIcon();
    /// Opens the menu beside `anchor` (the icon, or the place a panel gave; where none is known,
    /// the pointer), away from the panel, in the panel's colours.
    void popUpMenu(const QRect& anchor);
    /// A place in the screen's device pixels, in Qt's; empty where no screen has it.
    static QRect fromDevicePixels(const QPoint& point);

    QMenu& menu_;
    Readiness& readiness_;
    Notifier& notifier_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<DBusMenuExporter> exporter_;
    std::unique_ptr<StatusNotifierItem> item_;
    bool shown_ = false;
};

} // namespace velquin
