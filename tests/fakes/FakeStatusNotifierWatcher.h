#pragma once

// A panel's StatusNotifierWatcher on the test's session bus, with a host registered: what a
// program sees on a desktop whose panel shows StatusNotifierItems.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>

namespace velquin::fakes {

class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    static inline const QString service = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString path = QStringLiteral("/StatusNotifierWatcher");

    FakeStatusNotifierWatcher() {
        // As panels do, an item whose program has gone is forgotten.
        owners_.setConnection(QDBusConnection::sessionBus());
        owners_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&owners_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& gone) {
                    for (qsizetype i = items.size() - 1; i >= 0; --i) {
                        if (items[i].startsWith(gone + QLatin1Char('/'))) {
                            const QString item = items.takeAt(i);
                            emit StatusNotifierItemUnregistered(item);
                        }
                    }
                });
    }
    ~FakeStatusNotifierWatcher() override { stop(); }

    bool start() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.registerObject(path, this,
                                QDBusConnection::ExportAllSlots |
                                    QDBusConnection::ExportAllSignals |
                                    QDBusConnection::ExportAllProperties))
            return false;
        running_ = bus.registerService(service);
        return running_;
    }
    /// The panel goes away: the items it knew are forgotten.
    void stop() {
        if (!running_)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(service);
        bus.unregisterObject(path);
        running_ = false;
        items.clear();
    }

    QStringList registeredItems() const { return items; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

    /// The items registered, as "bus name" + "object path".
    QStringList items;

public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message) {
        // An item names its bus name (its object then is /StatusNotifierItem) or its path.
        const QString item = serviceOrPath.startsWith(QLatin1Char('/'))
                                 ? message.service() + serviceOrPath
                                 : serviceOrPath + QStringLiteral("/StatusNotifierItem");
        if (items.contains(item))
            return;
        owners_.addWatchedService(item.left(item.indexOf(QLatin1Char('/'))));
        items << item;
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    bool running_ = false;
    QDBusServiceWatcher owners_;
};

} // namespace velquin::fakes
