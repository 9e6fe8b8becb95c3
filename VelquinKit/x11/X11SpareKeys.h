#pragma once

#include <QHash>
#include <QSet>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace velquin {

/// The spare key codes that Velquin binds to a character for a moment while it types. The key
/// injector lists them here; whoever reads the keyboard layout leaves them out, so that a binding
/// is never taken for a change of layout. A key stays listed for a little while after it was put
/// back, until every reader has seen that. Safe from any thread.
class X11SpareKeys {
public:
    using Clock = std::chrono::steady_clock;

    X11SpareKeys() = default;
    X11SpareKeys(const X11SpareKeys&) = delete;
    X11SpareKeys& operator=(const X11SpareKeys&) = delete;

    void add(std::uint16_t keyCode) {
        std::lock_guard guard(mutex_);
        keys_.insert(keyCode, Clock::time_point::max());
    }
    /// The key is back to what it was; it leaves the list after `linger`.
    void release(std::uint16_t keyCode, Clock::duration linger) {
        std::lock_guard guard(mutex_);
        keys_.insert(keyCode, Clock::now() + linger);
    }
    /// The keys listed now.
    QSet<std::uint16_t> snapshot() const {
        std::lock_guard guard(mutex_);
        const auto now = Clock::now();
        QSet<std::uint16_t> listed;
        for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
            if (it.value() > now)
                listed.insert(it.key());
        }
        return listed;
    }

private:
    mutable std::mutex mutex_;
    QHash<std::uint16_t, Clock::time_point> keys_;
};

} // namespace velquin
