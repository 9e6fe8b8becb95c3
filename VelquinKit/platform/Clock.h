#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velquin {

/// Seconds on the monotonic clock, since an arbitrary origin.
inline double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Ends, for good, the sleeps that were given it: the work they pace is to stop at once.
class Interruption {
public:
    void interrupt() {
        {
            std::lock_guard guard(mutex_);
            interrupted_ = true;
        }
        wake_.notify_all();
    }
    bool interrupted() const {
        std::lock_guard guard(mutex_);
        return interrupted_;
    }
    /// Blocks for `seconds` or until interrupted; false when interrupted.
    bool waitFor(double seconds) {
        std::unique_lock guard(mutex_);
        return !wake_.wait_for(guard, std::chrono::duration<double>(seconds),
                               [this] { return interrupted_; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool interrupted_ = false;
};

/// Time, as the code that waits and paces sees it.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary origin, never going back.
    virtual double now() = 0;
    /// Blocks the calling thread for `seconds`, or less once `interruption` (if any) is
    /// interrupted.
    virtual void sleep(double seconds, Interruption* interruption = nullptr) = 0;
};

/// The real, monotonic time.
class SystemClock final : public Clock {
public:
    double now() override { return monotonicSeconds(); }
    void sleep(double seconds, Interruption* interruption = nullptr) override {
        if (seconds <= 0)
            return;
        if (interruption)
            interruption->waitFor(seconds);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

} // namespace velquin
