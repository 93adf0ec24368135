/*
 * Runs ScanGuideDirectory on a worker thread and passes the guides on in batches. Both callbacks
 * run on that thread, with `calling` held and `cancel` checked under it, so none starts once
 * Cancel has returned. The worker holds its own reference to the state.
 */
#include "home/GuideDirectoryScan.h"

#include <chrono>
#include <utility>

namespace lorikeet {

GuideDirectoryScan::~GuideDirectoryScan() {
    Cancel();
    Wait();
}

void GuideDirectoryScan::Start(std::string root, Found found, Finished finished, ScanLimits limits) {
    // The old scan is stopped and joined first, since assigning to a joinable std::thread ends the
    // program. A callback must not call this: the worker would join itself.
    Cancel();
    Wait();
    state_ = std::make_shared<State>();
    worker_ = std::thread([state = state_, root = std::move(root), found = std::move(found),
                           finished = std::move(finished), limits] {
        using Clock = std::chrono::steady_clock;
        std::vector<GuideListing> batch;
        Clock::time_point since = Clock::now();
        const auto flush = [&] {
            if (batch.empty()) return;
            {
                std::lock_guard lock(state->calling);
                if (!state->cancel && found) found(std::move(batch));
            }
            // Leaves the vector empty whether it was moved from or, after a cancel, not handed on.
            batch.clear();
            since = Clock::now();
        };
        // Checked for every name, so that guides found before a long stretch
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
        // Hands on the last, partly filled batch before `finished` is called.
        flush();
        {
            std::lock_guard lock(state->calling);
            if (!state->cancel && finished) finished(summary);
        }
        state->done = true;
    });
}

void GuideDirectoryScan::Cancel() {
    if (!state_) return;
    state_->cancel = true;
    // Waits out a callback under way.
    std::lock_guard lock(state_->calling);
}

void GuideDirectoryScan::Wait() {
    if (worker_.joinable()) worker_.join();
}

bool GuideDirectoryScan::Running() const { return state_ && worker_.joinable() && !state_->done; }

}  // namespace lorikeet
