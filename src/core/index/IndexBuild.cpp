/*
 * Finds the guides under the given paths, gets the names of each from the cache or the file, and
 * makes the index from them. The steps run in a fixed order: list, sort and drop doubles, ask the
 * cache, read the rest on several threads, then update the cache. The cache is touched by the
 * calling thread alone, before the workers start and after they are joined, so it needs no lock.
 */
#include "index/IndexBuild.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

#include "index/NameCache.h"

namespace lorikeet {

namespace {

struct Found {
    std::string Path;
    std::int64_t Size = 0, Modified = 0;
};

std::int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

}  // namespace

IndexBuildResult BuildNames(std::span<const std::string> paths, NameCache* cache, const std::atomic<bool>* stop,
                            unsigned threads, const ScanLimits& limits) {
    IndexBuildResult result;
    std::vector<Found> found;
    for (const std::string& path : paths) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            ++result.Missing;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            found.push_back({path, st.st_size, Nanoseconds(st.st_mtim)});
            continue;
        }
        GuideFolderWalk walk(path, limits, true, [stop] { return Stopped(stop); });
        while (const GuideFolderFile* file = walk.Next()) {
            struct stat fs {};
            // Flag 0 follows links, so a link to a guide counts, with the size and time of its
            // target.
            if (::fstatat(file->Folder, file->Name, &fs, 0) != 0 || !S_ISREG(fs.st_mode)) continue;
            if (!walk.Take()) break;
            found.push_back({file->Path, fs.st_size, Nanoseconds(fs.st_mtim)});
        }
        result.LimitReached = result.LimitReached || walk.Summary().LimitReached;
    }
    // Sorting brings equal paths together, which unique needs, and fixes the order of the result.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Path < b.Path; });
    found.erase(std::unique(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Path == b.Path; }),
                found.end());

    // Sized before the workers start: each writes to its own element and nothing moves under them.
    // Guides[i] belongs to found[i] throughout.
    result.Guides.resize(found.size());
    std::vector<std::size_t> toRead;
    for (std::size_t i = 0; i < found.size(); ++i) {
        result.Guides[i].Path = found[i].Path;
        const GuideNames* kept = cache ? cache->Find(found[i].Path, found[i].Size, found[i].Modified) : nullptr;
        if (kept) {
            result.Guides[i].Names = *kept;
            ++result.FromCache;
        } else {
            toRead.push_back(i);
        }
    }

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (;;) {
            // Hands each place in toRead to one thread, so no guide is read twice.
            const std::size_t k = next.fetch_add(1);
            if (k >= toRead.size() || Stopped(stop)) return;
            IndexedGuideFile& guide = result.Guides[toRead[k]];
            guide.Names = ReadGuideNames(guide.Path, stop);
        }
    };
    // hardware_concurrency may answer 0 when it does not know; that becomes 1, and 16 becomes 8.
    if (threads == 0) threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, toRead.size())));
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread is a worker too: three guides to read start at most
    // two more.
    for (unsigned t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer workers; this thread works too
        }
    }
    work();
    for (std::thread& worker : workers) worker.join();
    result.Stopped = Stopped(stop);
    result.Read = toRead.size();

    // A stopped build may hold guides with some or none of their names; kept, they would pass for
    // complete while the file stays unchanged.
    if (cache && !result.Stopped) {
        // Damaged guides are put too, with their error, so they are not read again until they
        // change.
        for (std::size_t i : toRead) cache->Put(found[i].Path, found[i].Size, found[i].Modified, result.Guides[i].Names);
        cache->ForgetUnused();
    }
    return result;
}

NameIndex MakeNameIndex(const IndexBuildResult& built) {
    NameIndex index;
    for (const IndexedGuideFile& guide : built.Guides)
        if (guide.Names.Error == Error::None && !guide.Names.Names.empty()) index.Add(guide.Path, guide.Names);
    index.Finish();
    return index;
}

}  // namespace lorikeet
