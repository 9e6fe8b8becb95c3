#pragma once

#include <chrono>
#include <thread>

namespace velquin {

/// Time, as the code that waits and paces sees it.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary origin, never going back.
    virtual double now() = 0;
    /// Blocks the calling thread.
    virtual void sleep(double seconds) = 0;
};

/// The real, monotonic time.
class SystemClock final : public Clock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleep(double seconds) override {
        if (seconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

} // namespace velquin
