#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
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

    // What the worker runs: hands every guide to `found` and asks `stop` as it goes.
    using Scan = std::function<ScanSummary(const std::function<void(GuideListing&&)>& found,
                                           const std::function<bool()>& stop)>;
    // How long a cancelled worker is waited for before it is left to end alone
    // (one stuck in a file system that does not answer holds nothing of this object).
    static constexpr std::chrono::milliseconds EndWait{250};

    GuideDirectoryScan() = default;
    // Cancels, and waits EndWait at most for the worker.
    ~GuideDirectoryScan();
    GuideDirectoryScan(const GuideDirectoryScan&) = delete;
    GuideDirectoryScan& operator=(const GuideDirectoryScan&) = delete;

    // Cancels a scan still running, as the destructor does, and starts
    // scanning `root` (ScanGuideDirectory). `finished` is called once, after
    // the last batch, unless the scan is cancelled. The callbacks must not
    // throw. False, with nothing started, when called from a callback or when
    // no thread could be made.
    bool Start(std::string root, Found found, Finished finished, ScanLimits limits = {});
    // The same for any scan.
    bool Start(Scan scan, Found found, Finished finished);
    // Asks the worker to stop. Once this returns, neither callback is called
    // again (a call under way has ended). May be called from a callback.
    void Cancel();
    // Waits for the worker to end; from a callback it returns at once.
    void Wait();
    // True from Start until the worker has ended.
    bool Running() const;

private:
    bool OnWorker() const;
    // Cancels, waits EndWait at most, and lets go of the worker.
    void Release();

    struct State {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::recursive_mutex calling;  // held while a callback runs
        std::mutex doneMutex;
        std::condition_variable doneReady;
    };
    static void Work(const std::shared_ptr<State>& state, const Scan& scan, const Found& found,
                     const Finished& finished);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace lorikeet
