#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lorikeet {

// The server's workers: a fixed number of threads and a bounded queue of
// connections. When the queue is full the accepting thread waits, and new
// connections wait in the kernel's backlog instead of in memory.
class ServePool final : public httplib::TaskQueue {
public:
    ServePool(std::size_t threads, std::size_t queued);
    ~ServePool() override;
    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();

    std::size_t limit_;
    std::mutex lock_;
    std::condition_variable ready_, room_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool ending_ = false;
};

}  // namespace lorikeet
