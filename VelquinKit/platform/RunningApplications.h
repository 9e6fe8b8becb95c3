#pragma once

#include <QString>
#include <functional>

namespace velquin {

/// Other applications of the session, known by their application ids.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;
    /// How many instances of `appId` run now.
    virtual int instances(const QString& appId) = 0;
    /// Asks every running instance of `appId` to quit; the answer is not awaited.
    virtual void requestQuit(const QString& appId) = 0;
    /// From now on `onLaunch` is called on the main thread each time `appId` starts.
    virtual void watchLaunches(const QString& appId, std::function<void()> onLaunch) = 0;
};

} // namespace velquin
