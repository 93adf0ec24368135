/*
 * Checks the search for guides below a folder, first as a direct call and then on a worker thread.
 * The direct scan hands each guide to a callback with the title read from its header, and returns
 * a summary that tells about limits, unreadable folders and cancelling. GuideDirectoryScan runs
 * the same search in the background, passes on batches and finishes with the summary. Its tests
 * are mostly about lifetime: after a cancel or the destructor no callback may run, whether these
 * come from outside, from inside a callback, or while the search is stuck.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GuideBuilder.h"
#include "home/GuideDirectory.h"
#include "home/GuideDirectoryScan.h"

namespace lorikeet {
namespace {

using test::Bytes;
using test::GuideBuilder;
using test::TempDir;
using test::WriteAll;
namespace fs = std::filesystem;

// The smallest guide used here: a menu as record 0 whose only item leads to the long entry, record
// 1.
void WriteGuide(const fs::path& path, const std::string& title) {
    GuideBuilder b;
    b.Title(title);
    b.Menu("Menu", {{"only", test::Target::To(1)}});
    b.LongEntry({"text"});
    b.WriteTo(path);
}

// A tree with guides at every depth and everything else a folder can hold.
struct Tree {
    TempDir dir;
    fs::path root = dir / "ng";

    Tree() {
        fs::create_directories(root / "sub" / "deeper");
        fs::create_directories(root / "folder.ng");
        WriteGuide(root / "a.ng", "Alpha Guide");
        // The title field holds 40 bytes, so the last five letters are lost and no ending zero
        // fits in. A reader that relied on the zero would run on into the bytes behind the field.
        WriteGuide(root / "B.NG", std::string(45, 'T'));  // a title filling its field, without its zero
        WriteGuide(root / "sub" / "c.Ng", "Guide 10");
        WriteGuide(root / "sub" / "deeper" / "d.ng", "\x8E" "rger");
        WriteGuide(root / "folder.ng" / "e.ng", "In a folder named like a guide");
        GuideBuilder eh;
        // The first two bytes are changed from the usual mark to "EH". The scan must still list
        // this guide with its title.
        eh.Title("Made valid elsewhere").PatchHeader(0, {'E', 'H'});
        eh.WriteTo(root / "eh.ng");
        WriteAll(root / "text.ng", "This is a plain text file that happens to end in .ng\n");
        // The mark is right but the header is incomplete, so the file is listed as corrupt.
        // "text.ng" is long enough but has the wrong mark, and is not listed at all.
        WriteAll(root / "short.ng", "NG" + std::string(100, 'x'));
        WriteAll(root / "empty.ng", "");
        WriteAll(root / "one.ng", "N");
        WriteGuide(root / "readme.txt", "A guide without the extension");
        ::mkfifo((root / "fifo.ng").c_str(), 0600);
        // This link leads back to the root, and "again" reaches "sub" a second time. Without
        // remembering the folders already visited, the scan would list guides twice or go round in
        // circles.
        fs::create_symlink(root, root / "sub" / "loop");
        fs::create_symlink(root / "sub", root / "again");
        fs::create_symlink(root / "a.ng", root / "link.ng");
        fs::create_symlink(root / "gone.ng", root / "dangling.ng");
    }

    std::map<std::string, GuideListing> Scan(const ScanLimits& limits = {}, ScanSummary* summary = nullptr) const {
        std::map<std::string, GuideListing> found;
        const ScanSummary s = ScanGuideDirectory(root.string(), limits, [&](GuideListing&& g) {
            // Emplace fails on a path already present, which catches a guide reported twice. Since
            // g has a name here it is copied and not moved, so its path can still be printed.
            EXPECT_TRUE(found.emplace(g.Path, g).second) << "listed twice: " << g.Path;
        });
        if (summary) *summary = s;
        return found;
    }
};

std::vector<std::string> Names(const std::map<std::string, GuideListing>& found) {
    std::vector<std::string> names;
    for (const auto& [path, g] : found) names.push_back(g.FileName);
    // The map is ordered by full path, so the bare names are sorted again. This goes by byte
    // value, which puts "B.NG" before "a.ng".
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GuideDirectory, ListsGuidesInEveryFolderFromTheirHeaders) {
    Tree t;
    ScanSummary summary;
    const auto found = t.Scan({}, &summary);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"B.NG", "a.ng", "c.Ng", "d.ng", "e.ng", "eh.ng", "empty.ng",
                                                      "link.ng", "one.ng", "short.ng"}));
    EXPECT_EQ(summary.Guides, found.size());
    // The links "loop" and "again" lead to folders already counted and add nothing.
    EXPECT_EQ(summary.Folders, 4u);  // the root, sub, deeper and folder.ng, each once
    EXPECT_FALSE(summary.LimitReached);
    EXPECT_FALSE(summary.RootUnreadable);
    EXPECT_FALSE(summary.Cancelled);

    const GuideListing& a = found.at((t.root / "a.ng").string());
    EXPECT_EQ(a.FileName, "a.ng");
    EXPECT_EQ(a.Title, "Alpha Guide");
    EXPECT_EQ(a.Error, Error::None);
    EXPECT_EQ(a.Size, fs::file_size(t.root / "a.ng"));
    struct stat st {};
    ASSERT_EQ(::stat((t.root / "a.ng").c_str(), &st), 0);
    // Only whole seconds are kept, so the fraction that stat also returns plays no part.
    EXPECT_EQ(a.Modified, st.st_mtim.tv_sec);

    EXPECT_EQ(found.at((t.root / "B.NG").string()).Title, std::string(40, 'T'));
    EXPECT_EQ(found.at((t.root / "sub" / "deeper" / "d.ng").string()).Title, "\x8E" "rger");
    EXPECT_EQ(found.at((t.root / "eh.ng").string()).Title, "Made valid elsewhere");
    // A link to a file is a listing of its own, with the title of the guide it leads to.
    EXPECT_EQ(found.at((t.root / "link.ng").string()).Title, "Alpha Guide");
    for (const char* damaged : {"short.ng", "empty.ng", "one.ng"}) {
        const GuideListing& g = found.at((t.root / damaged).string());
        EXPECT_EQ(g.Error, Error::FileCorrupt) << damaged;
        EXPECT_EQ(g.Title, "") << damaged;
    }
    EXPECT_EQ(found.at((t.root / "short.ng").string()).Size, 102u);
}

TEST(GuideDirectory, TheLimitsEndAScanEarlyAndSaySo) {
    Tree t;
    struct Case {
        ScanLimits limits;
        std::size_t most;   // guides at most
        std::size_t least;  // and at least
    };
    ScanLimits guides, depth, folders, entries;
    guides.MaxGuides = 3;
    depth.MaxDepth = 0;     // the root's own 7
    folders.MaxFolders = 1;
    entries.MaxEntries = 2;  // names looked at, whatever they are
    // The root itself has seven guides: a, B, eh, short, empty, one and link. A depth of 0 and a
    // limit of one folder both stop there. With two names looked at, between none and two guides
    // can turn up, because the order of names in a folder is not fixed.
    const Case cases[] = {{guides, 3, 3}, {depth, 7, 7}, {folders, 7, 7}, {entries, 2, 0}};
    for (const Case& c : cases) {
        ScanSummary summary;
        const auto found = t.Scan(c.limits, &summary);
        EXPECT_TRUE(summary.LimitReached);
        EXPECT_LE(found.size(), c.most);
        EXPECT_GE(found.size(), c.least);
    }
    // Exactly as many guides as allowed is no cut.
    ScanLimits exact;
    // The whole tree holds ten guides, so the limit is met but nothing is left out.
    exact.MaxGuides = 10;
    ScanSummary summary;
    EXPECT_EQ(t.Scan(exact, &summary).size(), 10u);
    EXPECT_FALSE(summary.LimitReached);
}

TEST(GuideDirectory, AMissingOrUnreadableFolderIsReported) {
    TempDir dir;
    const auto nothing = [](GuideListing&&) { ADD_FAILURE() << "nothing to find"; };
    EXPECT_TRUE(ScanGuideDirectory((dir / "missing").string(), {}, nothing).RootUnreadable);
    // An empty path must not be taken for the current folder.
    EXPECT_TRUE(ScanGuideDirectory("", {}, nothing).RootUnreadable);
    WriteAll(dir / "file", "x");
    EXPECT_TRUE(ScanGuideDirectory((dir / "file").string(), {}, nothing).RootUnreadable);

    fs::create_directories(dir / "root" / "closed");
    WriteGuide(dir / "root" / "closed" / "hidden.ng", "Hidden");
    WriteGuide(dir / "root" / "locked.ng", "Locked");
    ::chmod((dir / "root" / "closed").c_str(), 0);
    ::chmod((dir / "root" / "locked.ng").c_str(), 0);
    // The result is a plain bool because the forked child can pass on only its exit code. A failed
    // EXPECT in there would never reach the parent's test result.
    const auto scan = [&] {
        std::vector<GuideListing> found;
        const ScanSummary s =
            ScanGuideDirectory((dir / "root").string(), {}, [&](GuideListing&& g) { found.push_back(g); });
        // The two cases differ: a closed folder is only counted and its guide stays unknown, while
        // a locked guide is listed by name with an error.
        return s.UnreadableFolders == 1 && found.size() == 1 && found[0].FileName == "locked.ng" &&
               found[0].Error == Error::FileNotFound;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(scan());
    } else {
        // Permissions do not bind root: the scan runs in a child as nobody.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first, since the process may not change it any more once it
            // has given up root. Ending with _exit skips the exit handlers and destructors
            // inherited from the parent, so the child does not clean up what the parent still
            // uses.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(scan() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong listing, 2: could not become nobody";
    }
    ::chmod((dir / "root" / "closed").c_str(), 0700);
}

TEST(GuideDirectory, AGuideTooDeepToOpenIsListedWithTheError) {
    TempDir dir;
    // Each folder name is allowed by itself. Together with the file name they make 251 bytes, and
    // the path of the temporary folder takes the whole above 255.
    const fs::path deep = dir / std::string(120, 'a') / std::string(120, 'b');
    fs::create_directories(deep);
    WriteGuide(deep / "guide.ng", "Far down");
    std::vector<GuideListing> found;
    ScanGuideDirectory(dir.path().string(), {}, [&](GuideListing&& g) { found.push_back(g); });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GT(found[0].Path.size(), 255u);
    // The scan can still read the title, although the error says that the guide cannot be opened
    // under this path.
    EXPECT_EQ(found[0].Title, "Far down");
    EXPECT_EQ(found[0].Error, Error::FileNotFound);
}

TEST(GuideDirectory, AStopRequestEndsTheScan) {
    Tree t;
    int asked = 0;
    std::size_t found = 0;
    const ScanSummary s = ScanGuideDirectory(
        t.root.string(), {}, [&](GuideListing&&) { ++found; }, [&] { return ++asked > 3; });
    EXPECT_TRUE(s.Cancelled);
    // Exactly four shows that the scan stops at the first yes and does not ask again.
    EXPECT_EQ(asked, 4);
    EXPECT_LE(found, 3u);
}

// The worker's results: every guide once, then the summary.
struct Collector {
    // The callbacks run on the worker thread, so they change the paths, the batch count and the
    // summary under this lock. The tests read them without it, but only after Wait has returned.
    std::mutex mutex;
    std::vector<std::string> paths;
    std::size_t batches = 0;
    std::atomic<int> finished{0};
    ScanSummary summary;

    GuideDirectoryScan::Found Found() {
        // The callback holds a bare pointer to the collector, which must therefore outlive the
        // scan. The tests arrange this by declaring the collector first or by waiting.
        return [this](std::vector<GuideListing>&& batch) {
            std::lock_guard lock(mutex);
            EXPECT_LE(batch.size(), GuideDirectoryScan::BatchSize);
            EXPECT_FALSE(batch.empty());
            ++batches;
            for (const GuideListing& g : batch) paths.push_back(g.Path);
        };
    }
    GuideDirectoryScan::Finished Finished() {
        return [this](const ScanSummary& s) {
            std::lock_guard lock(mutex);
            summary = s;
            ++finished;
        };
    }
};

void WriteMany(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) WriteGuide(folder / ("g" + std::to_string(i) + ".ng"), "Guide " + std::to_string(i));
}

TEST(GuideDirectoryScan, StreamsEveryGuideInBatchesFromAWorker) {
    TempDir dir;
    WriteMany(dir / "many", 150);
    Collector c;
    GuideDirectoryScan scan;
    scan.Start((dir / "many").string(), c.Found(), c.Finished());
    // Wait returns only after the finished callback has run, so the results can be checked right
    // away.
    scan.Wait();
    EXPECT_FALSE(scan.Running());
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(c.paths.size(), 150u);
    // A single batch at the end would hold back the guides until the whole search was over.
    EXPECT_GE(c.batches, 3u);
    EXPECT_EQ(c.summary.Guides, 150u);
    std::sort(c.paths.begin(), c.paths.end());
    // In a sorted list equal paths stand side by side, so finding no such pair means that no guide
    // came twice.
    EXPECT_EQ(std::adjacent_find(c.paths.begin(), c.paths.end()), c.paths.end());

    // Started again, the same scan object lists the same.
    Collector again;
    scan.Start((dir / "many").string(), again.Found(), again.Finished());
    scan.Wait();
    std::sort(again.paths.begin(), again.paths.end());
    EXPECT_EQ(again.paths, c.paths);
}

TEST(GuideDirectoryScan, NoCallbackRunsOnceCancelHasReturned) {
    TempDir dir;
    WriteMany(dir / "many", 300);
    std::atomic<bool> inside{false}, left{false};
    std::atomic<int> calls{0}, finished{0};
    GuideDirectoryScan scan;
    scan.Start(
        (dir / "many").string(),
        [&](std::vector<GuideListing>&&) {
            // Only the first batch sleeps. This leaves the main thread time to call Cancel while
            // the callback is still running.
            if (calls++ == 0) {
                inside = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                left = true;
            }
        },
        [&](const ScanSummary&) { ++finished; });
    while (!inside) std::this_thread::yield();
    scan.Cancel();
    EXPECT_TRUE(left);  // the batch under way ended before Cancel returned
    const int seen = calls;
    scan.Wait();
    EXPECT_EQ(calls, seen);
    // With 300 guides more batches were due, but the first stays the only one, and the cancelled
    // scan does not report that it finished.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished, 0);
}

TEST(GuideDirectoryScan, ACallbackMayCancelAndTheDestructorStopsTheWorker) {
    TempDir dir;
    WriteMany(dir / "many", 300);
    std::atomic<int> calls{0};
    {
        GuideDirectoryScan scan;
        scan.Start((dir / "many").string(), [&](std::vector<GuideListing>&&) {
            ++calls;
            // This runs on the worker itself. If Cancel waited here for the running callback to
            // end, it would wait for itself for ever.
            scan.Cancel();
        }, nullptr);
        scan.Wait();
        EXPECT_EQ(calls, 1);
    }
    // Nor may a callback restart the scan; it may end it by destroying it.
    std::atomic<bool> restarted{true}, ended{false};
    auto owned = std::make_unique<GuideDirectoryScan>();
    owned->Start((dir / "many").string(), [&](std::vector<GuideListing>&&) {
        if (!owned) return;
        restarted = owned->Start((dir / "many").string(), nullptr, nullptr);
        // The scan object is destroyed while its own callback runs. The next line still uses what
        // the callback captured, so the callback must live on after the object that was given it.
        owned.reset();
        ended = true;
    }, nullptr);
    while (!ended) std::this_thread::yield();
    EXPECT_FALSE(restarted);

    // Declared outside the block, so the counter is still there for a callback that wrongly came
    // late.
    std::atomic<int> later{0};
    {
        GuideDirectoryScan scan;
        scan.Start((dir / "many").string(), [&](std::vector<GuideListing>&&) { ++later; }, nullptr);
    }  // destroyed while it may still run
    const int atEnd = later;
    // A short wait gives a worker that was not stopped the chance to give itself away.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(later, atEnd);
}

TEST(GuideDirectoryScan, ClosingNeverWaitsForAScanThatDoesNotAnswer) {
    // A scan stuck in a file system that does not answer, as a stat on a dead mount.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false, release = false;
    };
    // The gate is shared because the worker may outlive the scan object and the wait for it. The
    // weak pointer expires when the last holder lets go, which tells the test that the worker's
    // function is gone.
    auto gate = std::make_shared<Gate>();
    std::weak_ptr<Gate> gone = gate;
    std::atomic<int> calls{0};
    auto scan = std::make_unique<GuideDirectoryScan>();
    // This form of Start takes the search itself as a function. The one given here ignores the
    // question whether to stop, just as a blocked system call would.
    ASSERT_TRUE(scan->Start(
        [gate](const std::function<void(GuideListing&&)>& found, const std::function<bool()>&) {
            std::unique_lock lock(gate->mutex);
            gate->entered = true;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->release; });
            found(GuideListing{});  // what it found once it answered
            return ScanSummary{};
        },
        [&](std::vector<GuideListing>&&) { ++calls; }, [&](const ScanSummary&) { ++calls; }));
    {
        std::unique_lock lock(gate->mutex);
        // The close must begin only when the worker is really stuck, or it could succeed by
        // stopping the worker early.
        gate->changed.wait(lock, [&] { return gate->entered; });
    }
    // Closing on another thread lets the test give up after ten seconds and report the failure
    // instead of hanging with it.
    auto closed = std::async(std::launch::async, [&] { scan.reset(); });
    const bool returned = closed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    {
        std::lock_guard lock(gate->mutex);
        // The gate opens before the result is checked, so even a close that did wait comes to an
        // end and the test can finish.
        gate->release = true;
        gate->changed.notify_all();
    }
    // From here on only the worker's function still holds the gate.
    gate.reset();
    closed.wait();
    EXPECT_TRUE(returned) << "the close waited for the stuck scan";
    // Let go, the worker ends alone and reports nothing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!gone.expired() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gone.expired());
    // The listing found after the release and the summary must both be discarded, because their
    // receiver was closed before.
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace lorikeet
