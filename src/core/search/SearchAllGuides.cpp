#include "search/SearchAllGuides.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "base/Translate.h"
#include "guide/GuideFolderWalk.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

struct SearchAllGuides::Run {
    Run(const SearchAllRequest& r, TextMatcher m, SearchAllConsumer& c)
        : request(r), matcher(std::move(m)), consumer(&c) {}

    const SearchAllRequest request;
    const TextMatcher matcher;  // copied by each worker
    SearchAllConsumer* const consumer;

    std::atomic<bool> halt{false};       // every thread ends at its next look
    std::atomic<bool> cancelled{false};  // no consumer call any more
    std::atomic<bool> finished{false};   // every thread has ended
    std::atomic<int> working{0};         // threads not yet ended

    // The guides listed and not yet taken.
    std::mutex queueMutex;
    std::condition_variable queueReady;
    std::deque<std::string> queue;
    bool listed = false;
    std::set<std::pair<dev_t, ino_t>> seenFiles;
    std::set<std::string> seenPaths;

    // Consumer calls one at a time, and what they report.
    std::mutex deliverMutex;
    std::atomic<std::thread::id> delivering{};
    SearchAllProgress progress;
    std::string problem;

    // Threads not yet gone: each holds a share of the run, so none needs joining.
    std::mutex goneMutex;
    std::condition_variable goneReady;
    int alive = 0;

    // Runs f(consumer) under the delivery lock unless the search was stopped;
    // `count` updates the figures whether or not anyone still listens.
    template <typename Count, typename Call>
    void Deliver(Count&& count, Call&& call) {
        std::lock_guard lock(deliverMutex);
        count(progress);
        if (cancelled.load()) return;
        delivering.store(std::this_thread::get_id());
        call(*consumer);
        delivering.store(std::thread::id{});
    }

    // Ends what a stop ends: no thread takes more work, no consumer call comes.
    void Halt() {
        halt.store(true);
        cancelled.store(true);
        {
            std::lock_guard lock(queueMutex);
        }
        queueReady.notify_all();
    }

    void ThreadGone() {
        std::lock_guard lock(goneMutex);
        if (--alive == 0) goneReady.notify_all();
    }

    // Whether every thread is gone by `until`.
    bool WaitGone(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(goneMutex);
        return goneReady.wait_until(lock, until, [&] { return alive == 0; });
    }

    // The last thread to end tells the consumer.
    void ThreadEnded() {
        if (working.fetch_sub(1) != 1) return;
        Deliver([](SearchAllProgress&) {}, [&](SearchAllConsumer& c) { c.OnFinished(progress, problem); });
        finished.store(true);
    }
};

void SearchAllGuides::Enumerate(Run& run) {
    // One task per file: a guide named twice, or reached by two paths, is searched once.
    const auto list = [&run](const std::string& path) {
        // Outside the lock, which every worker waits on for its next guide.
        struct stat st {};
        const bool known = ::stat(path.c_str(), &st) == 0;
        bool fresh = false;
        {
            std::lock_guard lock(run.queueMutex);
            fresh = known ? run.seenFiles.insert({st.st_dev, st.st_ino}).second : run.seenPaths.insert(path).second;
            if (fresh) run.queue.push_back(path);
        }
        if (fresh) {
            run.queueReady.notify_one();
            run.Deliver([](SearchAllProgress& p) { ++p.GuidesFound; }, [](SearchAllConsumer&) {});
        }
    };
    const auto halted = [&run] { return run.halt.load(std::memory_order_relaxed); };
    for (const std::string& guide : run.request.Guides) {
        if (run.halt.load()) break;
        list(guide);
    }
    for (const std::string& folder : run.request.Folders) {
        if (run.halt.load()) break;
        GuideFolderWalk walk(folder, ScanLimits{}, run.request.IncludeSubfolders, halted);
        while (const GuideFolderFile* file = walk.Next()) {
            if (!walk.Take()) break;
            list(file->Path);
        }
        if (walk.Summary().LimitReached && !run.halt.load())
            run.Deliver([](SearchAllProgress& p) { p.FolderCutShort = true; },
                        [&](SearchAllConsumer& c) { c.OnProgress(run.progress); });
        // Names of guides that no guide can be read from: each a guide that failed.
        for (const NotAGuideFile& n : walk.Summary().NotFileNames) {
            if (run.halt.load()) break;
            const std::string text = Filled(Tr("Search", "Not a guide file but %1."), {Translated("Guides", n.What)});
            run.Deliver(
                [](SearchAllProgress& p) {
                    ++p.GuidesFound;
                    ++p.GuidesSearched;
                    ++p.GuidesFailed;
                },
                [&](SearchAllConsumer& c) {
                    c.OnGuideFailed(n.Path, Error::FileNotFound, text);
                    c.OnProgress(run.progress);
                });
        }
        if (walk.Summary().RootUnreadable && !run.halt.load())
            run.Deliver([](SearchAllProgress&) {},
                        [&](SearchAllConsumer& c) {
                            c.OnGuideFailed(folder, Error::FileNotFound, ErrorText(Error::FileNotFound));
                        });
    }
    {
        std::lock_guard lock(run.queueMutex);
        run.listed = true;
    }
    run.queueReady.notify_all();
    if (!run.halt.load())
        run.Deliver([](SearchAllProgress& p) { p.AllFound = true; },
                    [&](SearchAllConsumer& c) { c.OnProgress(run.progress); });
    run.ThreadEnded();
}

void SearchAllGuides::Work(Run& run) {
    struct Page {
        explicit Page(const TextMatcher& m, CodePage page) : decoder(page), filter(LiteralFilter::For(m, page)) {}
        Utf8LineDecoder decoder;
        std::optional<LiteralFilter> filter;
    };
    TextMatcher matcher = run.matcher;
    GuideScan scan;
    std::map<CodePage, Page> pages;
    std::vector<SearchAllHit> batch;
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(run.queueMutex);
            run.queueReady.wait(lock, [&] { return run.halt.load() || !run.queue.empty() || run.listed; });
            if (run.halt.load() || run.queue.empty()) break;
            path = std::move(run.queue.front());
            run.queue.pop_front();
        }
        const CodePage code = run.request.PageOf ? run.request.PageOf(path) : CodePage::CP437;
        const Page& page = pages.try_emplace(code, matcher, code).first->second;
        const GuideScanResult result = scan.Run(
            path, matcher, page.filter ? &*page.filter : nullptr, page.decoder,
            [&](const ScannedEntry& entry) {
                batch.clear();
                const std::string name(entry.Text.Name());
                for (const LineHit& h : entry.Hits)
                    batch.push_back({path, std::string(entry.Title), entry.Offset, name, h.Line,
                                     std::string(entry.Text.LineText(h.Line)), h.Hit});
                run.Deliver([&](SearchAllProgress& p) { p.Hits += batch.size(); },
                            [&](SearchAllConsumer& c) { c.OnHits(batch); });
            },
            &run.halt);
        if (result.Stopped) break;
        if (result.TooComplex) {
            run.halt.store(true);
            run.queueReady.notify_all();
            run.Deliver(
                [&](SearchAllProgress& p) {
                    ++p.GuidesSearched;
                    run.problem = Translated("Search", TextMatcher::TooComplexMessage);
                },
                [](SearchAllConsumer&) {});
            break;
        }
        const bool failed = result.Error != Error::None;
        run.Deliver(
            [&](SearchAllProgress& p) {
                ++p.GuidesSearched;
                if (failed) ++p.GuidesFailed;
            },
            [&](SearchAllConsumer& c) {
                if (failed) c.OnGuideFailed(path, result.Error, ErrorText(result.Error));
                c.OnProgress(run.progress);
            });
    }
    run.ThreadEnded();
}

SearchAllGuides::SearchAllGuides() = default;

SearchAllGuides::~SearchAllGuides() {
    Stop();
    // Threads stopped end at their next look, soon; one stuck in a file
    // system that does not answer is left to end alone with its share of the run.
    std::lock_guard lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + EndWait;
    for (const std::shared_ptr<Run>& run : ended_) run->WaitGone(until);
}

bool SearchAllGuides::Start(const SearchAllRequest& request, SearchAllConsumer& consumer, MatchError& error) {
    std::optional<TextMatcher> matcher = TextMatcher::Compile(request.Pattern, request.Options, error);
    if (!matcher) return false;
    Stop();
    auto run = std::make_shared<Run>(request, std::move(*matcher), consumer);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = request.Threads != 0 ? request.Threads : std::min(DefaultThreads, cores);
    run->working.store(static_cast<int>(workers) + 1);
    std::string why;  // what the system said when a thread could not be made
    const auto launch = [&run, &why](void (*body)(Run&)) {
        {
            std::lock_guard lock(run->goneMutex);
            ++run->alive;
        }
        try {
            std::thread([run, body] {
                body(*run);
                run->ThreadGone();
            }).detach();
            return true;
        } catch (const std::system_error& e) {
            why = e.what();
            run->ThreadGone();
            return false;
        }
    };
    const auto refuse = [&] {
        run->Halt();
        error.Message =
            Filled(Tr("Search", "The search could not start: the system would not make a thread for it (%1)."), {why});
        error.Offset = 0;
        return false;
    };
    // The workers wait for the listing, so none can end before the listing
    // thread starts; until then the count of those to end can still shrink.
    unsigned started = 0;
    for (unsigned i = 0; i < workers; ++i)
        if (launch(Work)) ++started;
    if (started == 0) return refuse();
    run->working.fetch_sub(static_cast<int>(workers - started));
    if (!launch(Enumerate)) return refuse();
    std::lock_guard lock(mutex_);
    current_ = std::move(run);
    Prune();
    return true;
}

void SearchAllGuides::Stop() {
    std::shared_ptr<Run> run;
    {
        std::lock_guard lock(mutex_);
        run = std::move(current_);
        current_.reset();
    }
    if (!run) return;
    run->Halt();
    // A consumer call in progress ends before Stop returns; none starts after.
    if (run->delivering.load() != std::this_thread::get_id()) {
        std::lock_guard wait(run->deliverMutex);
    }
    std::lock_guard lock(mutex_);
    ended_.push_back(std::move(run));
    Prune();
}

void SearchAllGuides::Prune() {
    std::erase_if(ended_, [](const std::shared_ptr<Run>& run) {
        std::lock_guard lock(run->goneMutex);
        return run->alive == 0;
    });
}

bool SearchAllGuides::Running() const {
    std::lock_guard lock(mutex_);
    return current_ && !current_->finished.load();
}

void SearchAllGuides::Wait() {
    std::shared_ptr<Run> run;
    {
        std::lock_guard lock(mutex_);
        run = current_;
    }
    if (run) run->WaitGone(std::chrono::steady_clock::time_point::max());
}

}  // namespace lorikeet
