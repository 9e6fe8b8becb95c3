/*
 * Runs submitted work on one thread, first in, first out; the mutex guards the queue and the stop
 * flag.
 */
#include "SerialQueue.h"

#include <pthread.h>

namespace velquin {

// The thread is the last member, so all that run() uses exists before it starts.
SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), thread_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialQueue::submit(std::function<void()> work) {
    {
        std::lock_guard guard(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void SerialQueue::run() {
    // Thread names are limited to 15 characters.
    pthread_setname_np(pthread_self(), label_.substr(0, 15).c_str());
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock guard(mutex_);
            wake_.wait(guard, [this] { return stopping_ || !work_.empty(); });
            // Tests the queue, not the flag: work still waiting at destruction runs first.
            if (work_.empty())
                return;
            next = std::move(work_.front());
            work_.pop_front();
        }
        next();
    }
}

} // namespace velquin
