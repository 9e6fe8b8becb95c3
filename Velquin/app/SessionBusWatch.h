#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <functional>

namespace velquin {

/// Notices when the session bus drops Velquin's connection (the bus restarted, or cut Velquin off
/// for a message it would not carry). Velquin cannot go on off the bus, unseen: without its name
/// a later launch would start a second one, and it has no tray item and no notifications left.
/// Once a bus answers again, a new Velquin takes over there; when none does within
/// `waitMilliseconds`, Velquin quits with a word on its terminal.
class SessionBusWatch : public QObject {
    Q_OBJECT
public:
    /// `relaunch` starts the new Velquin; false when it could not.
    SessionBusWatch(QDBusConnection bus, std::function<bool()> relaunch,
                    int waitMilliseconds = 15000, QObject* parent = nullptr);

signals:
    /// Velquin must leave, with this exit status.
    void quitRequested(int status);

private slots:
    void disconnected();

private:
    void tryBus();

    std::function<bool()> relaunch_;
    int waitMilliseconds_;
    QTimer retry_;
    int tries_ = 0;
    bool handled_ = false;
};

} // namespace velquin
