/*
 * Runs queued jobs on a fixed set of threads that share one lock. enqueue waits on room_ while the
 * queue is full, and each worker waits on ready_ for a job or the end. After shutdown the workers
 * first empty the queue, then stop.
 */
#include "cli/ServePool.h"

namespace lorikeet {

ServePool::ServePool(std::size_t threads, std::size_t queued) : limit_(queued) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

ServePool::~ServePool() { shutdown(); }

void ServePool::enqueue(std::function<void()> fn) {
    std::unique_lock lock(lock_);
    room_.wait(lock, [&] { return jobs_.size() < limit_ || ending_; });
    // A connection taken while ending is still served: its job closes its socket.
    jobs_.push_back(std::move(fn));
    ready_.notify_one();
}

void ServePool::shutdown() {
    {
        std::lock_guard lock(lock_);
        ending_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    // With no threads left, a second call, such as the destructor's after an explicit shutdown,
    // joins nothing.
    threads_.clear();
}

void ServePool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(lock_);
            ready_.wait(lock, [&] { return !jobs_.empty() || ending_; });
            // Tested on the queue, not on ending_, so jobs still waiting at shutdown are run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        room_.notify_one();
        job();
    }
}

}  // namespace lorikeet
