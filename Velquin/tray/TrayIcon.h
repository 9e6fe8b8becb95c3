#pragma once

#include <QObject>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace velquin {

class Notifier;
class Readiness;

/// Velquin's icon in the desktop's tray, showing its readiness; a click of either button opens
/// `menu`. It comes back by itself when the panel restarts, and with no tray at all Velquin says
/// once how to reach it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    /// How long after `show` a tray may still appear before Velquin says there is none.
    static constexpr int trayGrace = 5000;

    TrayIcon(QMenu& menu, Readiness& readiness, Notifier& notifier, QObject* parent = nullptr);
    ~TrayIcon() override;

    /// Puts the icon in the tray, and from now on back in it whenever the panel restarts.
    void show();
    /// The icon while it is shown.
    QSystemTrayIcon* icon() const { return icon_.get(); }

private:
    void makeIcon();
    void fitXEmbedIcon();

    QMenu& menu_;
    Readiness& readiness_;
    Notifier& notifier_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    bool shown_ = false;
};

} // namespace velquin
