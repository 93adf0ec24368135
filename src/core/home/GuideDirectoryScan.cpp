#include "home/GuideDirectoryScan.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace lorikeet {

namespace {

// The state of the scan whose worker runs on this thread. Kept by the worker
// itself, so that no thread reads `worker_` while Start still writes it.
thread_local const void* scanOfThisThread = nullptr;

}  // namespace

bool GuideDirectoryScan::OnWorker() const { return state_ && scanOfThisThread == state_.get(); }

GuideDirectoryScan::~GuideDirectoryScan() { Release(); }

void GuideDirectoryScan::Release() {
    Cancel();
    if (!worker_.joinable()) return;
    // The worker holds its own share of the state and nothing of this object.
    bool done = false;
    if (!OnWorker()) {
        std::unique_lock lock(state_->doneMutex);
        done = state_->doneReady.wait_for(lock, EndWait, [&] { return state_->done.load(); });
    }
    if (done) {
        worker_.join();
    } else {
        worker_.detach();
    }
}

void GuideDirectoryScan::Work(const std::shared_ptr<State>& state, const Scan& scan, const Found& found,
                              const Finished& finished) {
    scanOfThisThread = state.get();
    using Clock = std::chrono::steady_clock;
    std::vector<GuideListing> batch;
    Clock::time_point since = Clock::now();
    const auto flush = [&] {
        if (batch.empty()) return;
        {
            std::lock_guard lock(state->calling);
            if (!state->cancel && found) found(std::move(batch));
        }
        batch.clear();
        since = Clock::now();
    };
    // Asked for every name, so that guides found before a long stretch
    // without any are not held back.
    const auto stop = [&] {
        if (!batch.empty() && Clock::now() - since >= BatchDelay) flush();
        return state->cancel.load();
    };
    const ScanSummary summary = scan(
        [&](GuideListing&& g) {
            batch.push_back(std::move(g));
            if (batch.size() >= BatchSize) flush();
        },
        stop);
    flush();
    {
        std::lock_guard lock(state->calling);
        if (!state->cancel && finished) finished(summary);
    }
    std::lock_guard lock(state->doneMutex);
    state->done = true;
    state->doneReady.notify_all();
}

bool GuideDirectoryScan::Start(std::string root, Found found, Finished finished, ScanLimits limits) {
    return Start(
        [root = std::move(root), limits](const std::function<void(GuideListing&&)>& each, const std::function<bool()>& stop) {
            return ScanGuideDirectory(root, limits, each, stop);
        },
        std::move(found), std::move(finished));
}

bool GuideDirectoryScan::Start(Scan scan, Found found, Finished finished) {
    if (OnWorker()) return false;
    Release();
    // Set before the worker starts, so that a callback cancelling sees it;
    // no callback runs before the worker is stored, so that one may even
    // destroy this object.
    const auto state = std::make_shared<State>();
    state_ = state;
    const std::lock_guard hold(state->calling);
    try {
        worker_ = std::thread([state, scan = std::move(scan), found = std::move(found),
                               finished = std::move(finished)] { Work(state, scan, found, finished); });
    } catch (const std::system_error&) {
        state_.reset();
        return false;
    }
    return true;
}

void GuideDirectoryScan::Cancel() {
    if (!state_) return;
    state_->cancel = true;
    // Waits out a callback under way.
    std::lock_guard lock(state_->calling);
}

void GuideDirectoryScan::Wait() {
    if (worker_.joinable() && !OnWorker()) worker_.join();
}

bool GuideDirectoryScan::Running() const { return state_ && worker_.joinable() && !state_->done; }

}  // namespace lorikeet
