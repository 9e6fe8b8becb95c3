/*
 * Shows an icon with a tool tip in the desktop's panel over D-Bus. show() exports this object
 * under a service name of its own and announces that name to the panel's watcher, again each time
 * a watcher appears on the bus. The setters store the new state first and then, once the item is
 * shown, signal the change. Activate and ContextMenu, called from the panel, both end in the same
 * activated signal.
 */
#include "StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QtEndian>

namespace velquin {

namespace {
constexpr const char* itemPath = "/StatusNotifierItem";
} // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString id, QString title,
                                       QObject* parent)
    : QObject(parent), bus_(std::move(bus)), id_(std::move(id)), title_(std::move(title)) {
    sni::registerTypes();
    static int instances = 0;
    // The process id and a counter keep names apart between and within processes: the second item
    // of process 4242 is "org.kde.StatusNotifierItem-4242-2".
    service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(++instances);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (shown_) {
        bus_.unregisterObject(QLatin1String(itemPath));
        bus_.unregisterService(service_);
    }
}

bool StatusNotifierItem::watcherPresent(const QDBusConnection& bus) {
    // The interface is null when the bus is not connected.
    const QDBusConnectionInterface* interface = bus.interface();
    return interface && interface->isServiceRegistered(QLatin1String(watcherService));
}

bool StatusNotifierItem::show() {
    if (!shown_) {
        // The object is exported before the name is taken, so whoever sees the name finds the
        // object there.
        if (!bus_.registerObject(QLatin1String(itemPath), this,
                                 QDBusConnection::ExportScriptableSlots |
                                     QDBusConnection::ExportScriptableSignals |
                                     QDBusConnection::ExportAllProperties) ||
            !bus_.registerService(service_)) {
            // Undone when either step fails, so that a later show() can start afresh.
            bus_.unregisterObject(QLatin1String(itemPath));
            return false;
        }
        shown_ = true;
        // A panel that comes, or comes back, learns of the item.
        watcher_ = new QDBusServiceWatcher(QLatin1String(watcherService), bus_,
                                           QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this,
                &StatusNotifierItem::registerWithWatcher);
    }
    // Also reached when already shown, which merely announces the item again.
    registerWithWatcher();
    return true;
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(watcherService), QStringLiteral("/StatusNotifierWatcher"),
        QLatin1String(watcherService), QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    // The reply is dropped. With no watcher running, the announcement is made when one registers.
    bus_.asyncCall(call);
}

sni::ToolTip StatusNotifierItem::toolTip() const {
    return {QString(), {}, toolTip_, QString()};
}

sni::ImageList StatusNotifierItem::images(const QIcon& icon) {
    sni::ImageList images;
    for (const int size : {16, 22, 24, 32, 48}) {
        // A ratio of 1.0 makes `size` mean real pixels, whatever the screen's scale. The picture
        // may still come out smaller than asked, so its own width and height are used below.
        const QImage image =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        sni::Image item{image.width(), image.height(), {}};
        // Four bytes a pixel: 22x22 takes 1936. Widening before multiplying keeps the product out
        // of int.
        item.bytes.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(item.bytes.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // The protocol wants ARGB in network byte order: 0xFF102030 is sent as FF 10 20 30 on
            // any machine.
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        images << item;
    }
    return images;
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
    icon_ = images(icon);
    // Before show() nothing is exported, so there is nobody to signal; the stored images are there
    // when it is.
    if (shown_)
        emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& text) {
    toolTip_ = text;
    if (shown_)
        emit NewToolTip();
}

void StatusNotifierItem::Activate(int x, int y) {
    emit activated(QPoint(x, y));
}

void StatusNotifierItem::SecondaryActivate(int, int) {}

void StatusNotifierItem::ContextMenu(int x, int y) {
    emit activated(QPoint(x, y));
}

void StatusNotifierItem::Scroll(int, const QString&) {}

} // namespace velquin
