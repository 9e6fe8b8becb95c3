#pragma once

// The desktop's accessibility bus on the test run's session bus, for as long as the object lives.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

namespace velquin::testing {

class AccessibilityBus {
public:
    AccessibilityBus() {
        launcher_.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        launcher_.waitForStarted();
    }
    ~AccessibilityBus() {
        launcher_.terminate();
        launcher_.waitForFinished(5000);
    }
    /// Whether the bus is there, waiting for it a while.
    bool ready() {
        auto* bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([&] { return bus->isServiceRegistered("org.a11y.Bus"); }, 10000);
    }
    /// The environment under which a Qt program serves its widgets on the bus.
    static QProcessEnvironment servingEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        return env;
    }

private:
    QProcess launcher_;
};

} // namespace velquin::testing
