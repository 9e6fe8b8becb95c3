#pragma once

#include "platform/RunningApplications.h"

#include <QDBusConnection>
#include <QObject>

namespace velquin {

/// Applications that own their application id on the session bus, as D-Bus activatable desktop
/// applications do: the name's owner is the running instance, the name gaining an owner is a
/// launch, and org.freedesktop.Application's "quit" action asks it to quit. One name has one
/// owner, so an application runs once at most here.
class DBusRunningApplications final : public QObject, public RunningApplications {
    Q_OBJECT
public:
    explicit DBusRunningApplications(QDBusConnection bus, QObject* parent = nullptr);

    int instances(const QString& appId) override;
    void requestQuit(const QString& appId) override;
    void watchLaunches(const QString& appId, std::function<void()> onLaunch) override;

private:
    QDBusConnection bus_;
};

} // namespace velquin
