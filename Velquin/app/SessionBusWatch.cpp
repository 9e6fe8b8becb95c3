#include "app/SessionBusWatch.h"

#include "app/Terminal.h"
#include "platform/Logging.h"

namespace velquin {

namespace {

constexpr int retryMilliseconds = 250;

} // namespace

SessionBusWatch::SessionBusWatch(QDBusConnection bus, std::function<bool()> relaunch,
                                 int waitMilliseconds, QObject* parent)
    : QObject(parent), relaunch_(std::move(relaunch)), waitMilliseconds_(waitMilliseconds) {
    // libdbus tells a connection that ended with this signal, from the connection itself.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                SLOT(disconnected()));
    retry_.setInterval(retryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &SessionBusWatch::tryBus);
    // A connection lost while Velquin was still starting (during a blocking call, say) is looked
    // for once the event loop runs.
    QTimer::singleShot(0, this, [this, bus] {
        if (!bus.isConnected())
            disconnected();
    });
}

void SessionBusWatch::disconnected() {
    if (handled_)
        return;
    handled_ = true;
    qCWarning(logSession) << "the session bus dropped Velquin's connection";
    tries_ = 0;
    tryBus();
    if (tries_ > 0)
        retry_.start();
}

void SessionBusWatch::tryBus() {
    ++tries_;
    const QString name = QStringLiteral("velquin-bus-check");
    const bool answers =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, name).isConnected();
    QDBusConnection::disconnectFromBus(name);
    if (answers) {
        retry_.stop();
        tries_ = 0;
        if (relaunch_ && relaunch_()) {
            qCDebug(logSession) << "a bus answers again: a new Velquin takes over there";
            printLine(stderr, QStringLiteral("velquin: the session bus dropped this Velquin's "
                                             "connection; a new Velquin takes over."));
            emit quitRequested(0);
        } else {
            printLine(stderr, QStringLiteral("velquin: the session bus dropped this Velquin's "
                                             "connection, and no new Velquin could start."));
            emit quitRequested(1);
        }
        return;
    }
    if (tries_ * retryMilliseconds >= waitMilliseconds_) {
        retry_.stop();
        qCWarning(logSession) << "no session bus answered within" << waitMilliseconds_ << "ms";
        printLine(stderr, QStringLiteral("velquin: the session bus is gone; Velquin quits."));
        emit quitRequested(1);
    }
}

} // namespace velquin
