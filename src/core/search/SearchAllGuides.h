#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorCode.h"
#include "text/CodePage.h"
#include "search/TextMatcher.h"

namespace lorikeet {

struct SearchAllRequest {
    std::string Pattern;  // UTF-8
    MatchOptions Options;
    // Folders searched for guides (*.ng in any case), with their subfolders when asked,
    // as GuideFolderWalk meets them within the default ScanLimits.
    std::vector<std::string> Folders;
    bool IncludeSubfolders = true;
    // Guides searched besides, such as every guide open; a guide met twice is searched once.
    std::vector<std::string> Guides;
    // The code page of a guide's standard font; without it every guide reads as 437.
    // Called on the worker threads.
    std::function<CodePage(const std::string& path)> PageOf;
    // Worker threads; 0 takes the machine's cores, at most DefaultThreads.
    unsigned Threads = 0;
};

// One hit, with what a list of results shows of it.
struct SearchAllHit {
    std::string Path;       // the guide's file, its bytes as found
    std::string Title;      // the guide's title, UTF-8
    std::int32_t Entry = 0;
    std::string EntryName;  // the entry's first non-blank line
    int Line = 0;           // from 1
    std::string Text;       // the line's text, UTF-8
    TextHit Hit;            // characters of Text
};

struct SearchAllProgress {
    std::size_t GuidesFound = 0;     // so far
    bool AllFound = false;           // every folder has been looked through
    std::size_t GuidesSearched = 0;  // failed ones included
    std::size_t GuidesFailed = 0;
    std::size_t Hits = 0;
    bool FolderCutShort = false;  // a folder tree held more than a walk takes (ScanLimits)
};

// Hears what a search finds, on its worker threads. The calls of one search
// never overlap, and none comes once Stop, a new Start or the engine's end
// has returned. They should return soon (hand the results on to a queue):
// while one runs, the workers wait and Stop waits for it.
class SearchAllConsumer {
public:
    virtual ~SearchAllConsumer() = default;
    // The hits of one entry, in line order; a guide's entries in file order.
    virtual void OnHits(std::span<const SearchAllHit> hits) = 0;
    // A guide or folder that could not be searched (through to its end), once each.
    virtual void OnGuideFailed(const std::string& path, ErrorCode error, std::string_view text) = 0;
    // After each guide, and when every folder has been looked through.
    virtual void OnProgress(const SearchAllProgress& progress) = 0;
    // Once, when the search has ended by itself; `problem` says why it ended
    // early (a regular expression that needs too much work), else is empty.
    virtual void OnFinished(const SearchAllProgress& progress, std::string_view problem) = 0;
};

// Search All Guides: every guide of the request searched on a bounded pool
// of worker threads, one guide per task, each with its own reader and a copy
// of the matcher. Nothing here blocks its caller for longer than a consumer
// call in progress. Start, Stop and Wait belong to one thread, the owner's;
// never call them from a consumer call.
class SearchAllGuides {
public:
    static constexpr unsigned DefaultThreads = 4;

    SearchAllGuides();
    // Stops the search and waits a little (EndWait at most) for its threads
    // to end; a thread stuck in a read that does not return ends alone later.
    ~SearchAllGuides();
    static constexpr std::chrono::milliseconds EndWait{250};
    SearchAllGuides(const SearchAllGuides&) = delete;
    SearchAllGuides& operator=(const SearchAllGuides&) = delete;

    // Ends the search in hand and starts this one; a pattern that does not
    // compile starts nothing and says why in `error`. The consumer must
    // outlive the search, or the Stop or Start that ends it.
    bool Start(const SearchAllRequest& request, SearchAllConsumer& consumer, MatchError& error);
    // Ends the search in hand: no consumer call comes after it returns.
    void Stop();
    // Whether the search in hand is still at work.
    bool Running() const;
    // Waits until the search in hand has ended by itself (for tests and tools).
    void Wait();

private:
    struct Run;
    static void Enumerate(Run& run);
    static void Work(Run& run);
    // Forgets the stopped runs whose threads are all gone.
    void Prune();

    mutable std::mutex mutex_;
    std::shared_ptr<Run> current_;
    std::vector<std::shared_ptr<Run>> ended_;  // stopped runs whose threads may still be at work
};

}  // namespace lorikeet
