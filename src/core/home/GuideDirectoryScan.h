#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "home/GuideDirectory.h"

namespace lorikeet {

// ScanGuideDirectory on a worker thread, handing the guides on in batches as
// they are found, so that a window can fill while the scan runs.
class GuideDirectoryScan {
public:
    // Both run on the worker thread, one at a time. A batch holds at most
    // BatchSize guides and waits no longer than about BatchDelay.
    using Found = std::function<void(std::vector<GuideListing>&& batch)>;
    using Finished = std::function<void(const ScanSummary& summary)>;
    static constexpr std::size_t BatchSize = 64;
    static constexpr std::chrono::milliseconds BatchDelay{30};

    GuideDirectoryScan() = default;
    // Cancels and waits for the worker; destroyed from a callback, lets the
    // worker end alone.
    ~GuideDirectoryScan();
    GuideDirectoryScan(const GuideDirectoryScan&) = delete;
    GuideDirectoryScan& operator=(const GuideDirectoryScan&) = delete;

    // Cancels a scan still running, waits for it, and starts scanning `root`.
    // `finished` is called once, after the last batch, unless the scan is
    // cancelled. The callbacks must not throw. False, with nothing started,
    // when called from a callback or when no thread could be made.
    bool Start(std::string root, Found found, Finished finished, ScanLimits limits = {});
    // Asks the worker to stop. Once this returns, neither callback is called
    // again (a call under way has ended). May be called from a callback.
    void Cancel();
    // Waits for the worker to end; from a callback it returns at once.
    void Wait();
    // True from Start until the worker has ended.
    bool Running() const;

private:
    bool OnWorker() const;

    struct State {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::recursive_mutex calling;  // held while a callback runs
    };
    static void Work(const std::shared_ptr<State>& state, const std::string& root, const Found& found,
                     const Finished& finished, const ScanLimits& limits);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace lorikeet
