#pragma once

// The desktop portal's settings on the test's private session bus, on a connection of its own:
// it answers the colour scheme it is given, wrapped twice as older portals do, and announces
// changes.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

namespace velquin::fakes {

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakePortal(uint colorScheme)
        : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                    QStringLiteral("fake-portal"))),
          colorScheme_(colorScheme) {}
    ~FakePortal() override {
        connection_.unregisterService("org.freedesktop.portal.Desktop");
        connection_.unregisterObject("/org/freedesktop/portal/desktop");
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }
    bool start() {
        return connection_.registerObject("/org/freedesktop/portal/desktop", this,
                                          QDBusConnection::ExportAllSlots) &&
               connection_.registerService("org.freedesktop.portal.Desktop");
    }
    /// The user switches the desktop to another scheme.
    void change(uint colorScheme) {
        colorScheme_ = colorScheme;
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        signal << QString("org.freedesktop.appearance") << QString("color-scheme")
               << QVariant::fromValue(QDBusVariant(colorScheme));
        connection_.send(signal);
    }
    int reads = 0;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        ++reads;
        if (nameSpace != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QVariant(QString()));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme_)));
    }

private:
    QDBusConnection connection_;
    uint colorScheme_;
};

} // namespace velquin::fakes
