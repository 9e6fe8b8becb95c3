#pragma once

#include "freedesktop/StatusNotifierTypes.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QIcon>
#include <QObject>
#include <QPoint>

class QDBusServiceWatcher;

namespace velquin {

/// A tray item in the StatusNotifierItem protocol that KDE Plasma, Xfce, LXQt, waybar and GNOME's
/// AppIndicator extension speak: its name and title, its icon, a tool tip, and a menu offered on
/// the bus that the panel shows on either click when the item says it is only a menu. It registers
/// with the panel's watcher, and again whenever a watcher comes (a panel that restarts forgets its
/// items).
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(velquin::sni::ImageList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(velquin::sni::ImageList OverlayIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(velquin::sni::ImageList AttentionIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionMovieName READ emptyName)
    Q_PROPERTY(QString IconThemePath READ emptyName)
    Q_PROPERTY(velquin::sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    static constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";

    StatusNotifierItem(QDBusConnection bus, QString id, QString title, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    /// Whether a panel's watcher is on the bus.
    static bool watcherPresent(const QDBusConnection& bus);
    /// Offers the item on the bus and registers it with the watcher; false if it could not.
    bool show();

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return id_; }
    QString title() const { return title_; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return {}; }
    sni::ImageList iconPixmap() const { return icon_; }
    QString emptyName() const { return {}; }
    sni::ImageList noImages() const { return {}; }
    sni::ToolTip toolTip() const;
    bool itemIsMenu() const { return true; }
    QDBusObjectPath menu() const { return menu_; }

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& text);
    void setMenu(const QDBusObjectPath& path) { menu_ = path; }
    /// The service name the item has on the bus.
    QString serviceName() const { return service_; }

    /// An icon in the sizes panels pick from.
    static sni::ImageList images(const QIcon& icon);

public slots:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

signals:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString& status);

    /// A panel that does not show the menu by itself was clicked, at `position` on the screen.
    void activated(const QPoint& position);

private:
    void registerWithWatcher();

    QDBusConnection bus_;
    QString id_;
    QString title_;
    QString service_;
    QString toolTip_;
    sni::ImageList icon_;
    QDBusObjectPath menu_{QStringLiteral("/NO_DBUSMENU")};
    QDBusServiceWatcher* watcher_ = nullptr;
    bool shown_ = false;
};

} // namespace velquin
