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

GuideDirectoryScan::~GuideDirectoryScan() {
    Cancel();
    // The worker holds its own share of the state and nothing of this object.
    if (OnWorker()) {
        if (worker_.joinable()) worker_.detach();
    } else {
        Wait();
    }
}

void GuideDirectoryScan::Work(const std::shared_ptr<State>& state, const std::string& root, const Found& found,
                              const Finished& finished, const ScanLimits& limits) {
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
    const ScanSummary summary = ScanGuideDirectory(
        root, limits,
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
    state->done = true;
}

bool GuideDirectoryScan::Start(std::string root, Found found, Finished finished, ScanLimits limits) {
    if (OnWorker()) return false;
    Cancel();
    Wait();
    // Set before the worker starts, so that a callback cancelling sees it;
    // no callback runs before the worker is stored, so that one may even
    // destroy this object.
    const auto state = std::make_shared<State>();
    state_ = state;
    const std::lock_guard hold(state->calling);
    try {
        worker_ = std::thread([state, root = std::move(root), found = std::move(found), finished = std::move(finished),
                               limits] { Work(state, root, found, finished, limits); });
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
