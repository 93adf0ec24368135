/*
 * Runs SearchAllGuides over temporary folders of generated guides and checks the hits, failures
 * and progress handed to a consumer. Start takes a request and a consumer, worker threads search
 * while the consumer is called, and Wait returns once the search has ended, so most tests collect
 * first and compare afterwards. Recorder is the consumer and checks the calling rules itself.
 * Haystack makes guides whose hits Expected can work out by arithmetic instead of by a second
 * search. Probe holds a worker in mid-search and shows when the last copy of a request is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <future>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "export/EntryText.h"
#include "guide/GuideFile.h"
#include "search/SearchAllGuides.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

using HitKey = std::tuple<std::string, std::int32_t, int, std::size_t, std::size_t>;

// Records every call; fails a test when calls overlap or come after `closed`.
class Recorder : public SearchAllConsumer {
public:
    void OnHits(std::span<const SearchAllHit> hits) override {
        Enter();
        std::lock_guard lock(mutex);
        for (const SearchAllHit& h : hits) {
            // The key's order is path, entry, line, start, end, so comparing two keys of one guide
            // compares their places in the file.
            keys.emplace_back(h.Path, h.Entry, h.Line, h.Hit.Start, h.Hit.End);
            all.push_back(h);
        }
        changed.notify_all();
        Leave();
    }
    void OnGuideFailed(const std::string& path, ErrorCode error, std::string_view text) override {
        Enter();
        std::lock_guard lock(mutex);
        failures.emplace_back(path, error);
        // Copied into a string, as the view need not outlive the call.
        texts.emplace_back(text);
        Leave();
    }
    void OnProgress(const SearchAllProgress& p) override {
        Enter();
        std::lock_guard lock(mutex);
        // Counts may stand still between two reports but must not go back.
        EXPECT_GE(p.GuidesFound, last.GuidesFound);
        EXPECT_GE(p.GuidesSearched, last.GuidesSearched);
        last = p;
        Leave();
    }
    void OnFinished(const SearchAllProgress& p, std::string_view why) override {
        Enter();
        std::lock_guard lock(mutex);
        ++finished;
        last = p;
        problem = why;
        changed.notify_all();
        Leave();
    }

    // Must run before the mutex is taken: under the lock, two overlapping calls would queue up and
    // the overlap would go unseen. exchange gives back the old value, so true means another call
    // has entered and not yet left. Each call to it needs a Leave at the end, or the next call
    // looks like an overlap.
    void Enter() {
        EXPECT_FALSE(inside.exchange(true)) << "consumer calls overlap";
        EXPECT_FALSE(closed.load()) << "a call after the search was ended";
    }
    void Leave() { inside.store(false); }

    // Also returns true when the search has finished with fewer than n hits, so a short search
    // does not use up the whole wait. False means that neither came within 20 seconds.
    bool WaitForHits(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return keys.size() >= n || finished > 0; });
    }

    // Atomic because they are used without the mutex: Enter runs ahead of the lock, and a test
    // sets `closed` from its own thread once no more calls may come.
    std::atomic<bool> inside{false}, closed{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<HitKey> keys;
    std::vector<SearchAllHit> all;
    std::vector<std::pair<std::string, ErrorCode>> failures;
    std::vector<std::string> texts;
    SearchAllProgress last;
    int finished = 0;
    std::string problem;
};

// A guide whose entries hold "needle" at lines that depend on `n`.
GuideBuilder Haystack(int n) {
    GuideBuilder b;
    b.Title("Haystack " + std::to_string(n));
    b.Menu("M", {{"First", Target::To(1)}});
    // Gives three to five entries with zero to three needle lines each. For n = 1 the four entries
    // get 1, 2, 3 and 0 such lines.
    for (int e = 0; e < 3 + n % 3; ++e) {
        std::vector<std::string> lines = {"  Entry " + std::to_string(e) + " of " + std::to_string(n), "hay"};
        // The ^B codes are not part of the text that is searched: the first needle starts at
        // character 2 of the text, though at 4 in this string.
        for (int l = 0; l < (n + e) % 4; ++l) lines.push_back("a ^Bneedle^B and a needle " + std::to_string(l));
        b.LongEntry(lines);
    }
    return b;
}

// Repeated hits vanish in the set, so a test that must notice them has to compare the sizes as
// well.
std::set<HitKey> Sorted(const std::vector<HitKey>& keys) { return {keys.begin(), keys.end()}; }

// What a search of these guides must give, worked out from how Haystack
// makes them: "a needle and a needle N" holds hits at 2 and 15.
std::set<HitKey> Expected(const std::map<std::string, std::pair<int, GuideBuilder>>& guides) {
    std::set<HitKey> want;
    for (const auto& [path, guide] : guides) {
        const auto& [n, b] = guide;
        // Both loop bounds repeat those in Haystack and must change together with them.
        for (int e = 0; e < 3 + n % 3; ++e) {
            for (int l = 0; l < (n + e) % 4; ++l) {
                want.emplace(path, b.OffsetOf(1 + e), 3 + l, 2, 8);
                want.emplace(path, b.OffsetOf(1 + e), 3 + l, 15, 21);
            }
        }
    }
    return want;
}

TEST(SearchAllGuides, StreamsEveryHitOnceWhateverTheThreadsAndOrder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "sub" / "deeper");
    std::map<std::string, std::pair<int, GuideBuilder>> guides;
    // The suffix comes in several cases and two guides lie in subfolders; the walk has to take
    // them all to reach the expected set.
    const char* names[] = {"a.ng", "b.NG", "sub/c.Ng", "sub/deeper/d.ng", "e.ng", "f.ng", "g.ng", "h.ng"};
    for (int i = 0; i < 8; ++i) {
        const std::string path = (dir / names[i]).string();
        Haystack(i).WriteTo(path);
        guides.emplace(path, std::pair{i, Haystack(i)});
    }
    // Holds the word but lacks the suffix, so searching it would add a hit or a failure that
    // nothing expects.
    test::WriteAll(dir / "notes.txt", "a needle in a text file");
    const std::set<HitKey> want = Expected(guides);
    // The eight guides hold 45 needle lines, so 90 hits. The check keeps two empty sets from
    // passing as equal.
    ASSERT_GT(want.size(), 20u);

    // One worker, fewer workers than guides, and as many as guides.
    for (const unsigned threads : {1u, 3u, 8u}) {
        Recorder r;
        SearchAllRequest request;
        request.Pattern = "needle";
        request.Folders = {dir.path().string()};
        // A guide open elsewhere, named again: searched once.
        request.Guides = {(dir / "a.ng").string(), (dir / "." / "a.ng").string()};
        request.Threads = threads;
        SearchAllGuides engine;
        MatchError error;
        ASSERT_TRUE(engine.Start(request, r, error)) << error.Message;
        engine.Wait();
        EXPECT_FALSE(engine.Running());
        EXPECT_EQ(r.finished, 1);
        EXPECT_EQ(Sorted(r.keys), want) << threads << " threads";
        EXPECT_EQ(r.keys.size(), want.size()) << "a hit came twice";
        EXPECT_TRUE(r.failures.empty());
        // Eight, although a.ng is reached three times: by the folder walk, by its path, and by the
        // same path with a dot in it.
        EXPECT_EQ(r.last.GuidesFound, 8u);
        EXPECT_EQ(r.last.GuidesSearched, 8u);
        EXPECT_TRUE(r.last.AllFound);
        EXPECT_EQ(r.last.Hits, want.size());
        EXPECT_TRUE(r.problem.empty());
        // Each guide's hits come in file order.
        std::map<std::string, HitKey> previous;
        // Several workers may mix the hits of different guides, so each hit is compared only with
        // the previous one of its own path.
        for (const HitKey& k : r.keys) {
            auto it = previous.find(std::get<0>(k));
            if (it != previous.end()) {
                EXPECT_LT(it->second, k);
            }
            previous[std::get<0>(k)] = k;
        }
    }
}

TEST(SearchAllGuides, HitsCarryWhatTheResultsListShows) {
    TempDir dir;
    const std::string path = Haystack(1).WriteTo(dir / "x-1.ng").string();
    Recorder r;
    SearchAllRequest request;
    // Only the second needle is followed by a space and a digit, so the first hit is [15, 23): six
    // letters, the space and the 0. The capitals match because the options do not ask for case to
    // count.
    request.Pattern = "NEEDLE \\d";
    request.Options.RegularExpression = true;
    request.Guides = {path};
    SearchAllGuides engine;
    MatchError error;
    ASSERT_TRUE(engine.Start(request, r, error));
    engine.Wait();
    ASSERT_FALSE(r.all.empty());
    const SearchAllHit& h = r.all.front();
    EXPECT_EQ(h.Path, path);
    EXPECT_EQ(h.Title, "Haystack 1");
    EXPECT_EQ(h.EntryName, "Entry 0 of 1");
    EXPECT_EQ(h.Line, 3);
    EXPECT_EQ(h.Text, "a needle and a needle 0");
    EXPECT_EQ(h.Hit, (TextHit{15, 23}));
}

TEST(SearchAllGuides, ResultsNameEntriesAsExportHeadsThem) {
    TempDir dir;
    GuideBuilder b;
    b.Title("Names");
    // A box's border names nothing; the name comes from the entry's own lines,
    // never from its See Also lines.
    const int boxed = b.LongEntry({"\xDA\xC4\xC4\xBF", "  Real   name ", "a needle"});
    LongEntryOptions refs;
    refs.seeAlso = {{"needle ref", Target::To(boxed)}};
    // The only line has no letter or digit to make a name from, so the name stays empty; the hit
    // of this entry is in its See Also text.
    b.LongEntry({"-- * --"}, refs);
    const std::string path = b.WriteTo(dir / "names.ng").string();
    Recorder r;
    SearchAllRequest request;
    request.Pattern = "needle";
    request.Guides = {path};
    SearchAllGuides engine;
    MatchError error;
    ASSERT_TRUE(engine.Start(request, r, error));
    engine.Wait();
    ASSERT_EQ(r.all.size(), 2u);
    EXPECT_EQ(r.all[0].EntryName, "Real name");
    EXPECT_EQ(r.all[1].EntryName, "");
    GuideFile guide;
    ErrorCode openError;
    guide.Open(path, openError);
    ASSERT_EQ(openError, Error::None);
    for (const SearchAllHit& h : r.all) {
        ASSERT_TRUE(guide.GoToEntry(h.Entry));
        EXPECT_EQ(EntryHeading(guide), h.EntryName);
    }
}

TEST(SearchAllGuides, GuidesThatCannotBeReadAreReportedOnceAndTheOthersSearched) {
    TempDir dir;
    Haystack(1).WriteTo(dir / "good-1.ng");
    const test::Bytes whole = Haystack(2).Build();
    // Losing the last ten bytes leaves the earlier entries readable, so this guide gives both hits
    // and a failure. The one cut to 390 bytes below gives a failure only.
    test::WriteBytes(dir / "cut-2.ng", test::Bytes(whole.begin(), whole.end() - 10));
    test::WriteAll(dir / "text.ng", std::string(500, 'x'));
    test::WriteBytes(dir / "menus-cut.ng", test::Bytes(whole.begin(), whole.begin() + 390));
    // Opening a pipe that has no writer normally blocks, and /dev/zero has no end, so a search
    // that read either like a plain file might never finish.
    ASSERT_EQ(::mkfifo((dir / "pipe.ng").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.ng");
    Recorder r;
    SearchAllRequest request;
    request.Pattern = "needle";
    request.Folders = {dir.path().string(), (dir / "no such folder").string()};
    request.Guides = {(dir / "missing.ng").string()};
    SearchAllGuides engine;
    MatchError error;
    ASSERT_TRUE(engine.Start(request, r, error));
    engine.Wait();
    const std::set<std::pair<std::string, ErrorCode>> failures(r.failures.begin(), r.failures.end());
    // The set drops repeats, so equal sizes mean that no failure was reported twice.
    EXPECT_EQ(failures.size(), r.failures.size());
    EXPECT_EQ(failures, (std::set<std::pair<std::string, ErrorCode>>{
                            {(dir / "cut-2.ng").string(), Error::FileDamaged},
                            {(dir / "text.ng").string(), Error::NotAGuide},
                            {(dir / "menus-cut.ng").string(), Error::FileDamaged},
                            {(dir / "missing.ng").string(), Error::FileNotFound},
                            {(dir / "no such folder").string(), Error::FileNotFound},
                            {(dir / "pipe.ng").string(), Error::FileNotFound},
                            {(dir / "zero.ng").string(), Error::FileNotFound},
                        }));
    // Each says what it is.
    for (std::size_t i = 0; i < r.failures.size(); ++i) {
        const std::string& path = r.failures[i].first;
        // The pipe and the device share their error code with paths that do not exist; only the
        // text tells them apart.
        const std::string want = path.ends_with("pipe.ng")   ? "Not a guide file but a named pipe."
                                 : path.ends_with("zero.ng") ? "Not a guide file but a device."
                                                             : std::string(ErrorText(r.failures[i].second));
        EXPECT_EQ(r.texts[i], want) << path;
    }
    std::set<std::string> withHits;
    for (const HitKey& k : r.keys) withHits.insert(std::get<0>(k));
    // The cut guide's entries before the cut are searched too.
    EXPECT_EQ(withHits, (std::set<std::string>{(dir / "good-1.ng").string(), (dir / "cut-2.ng").string()}));
    // Six of the seven failures: the folder that does not exist is reported but is not a guide.
    EXPECT_EQ(r.last.GuidesFailed, 6u);
    EXPECT_EQ(r.finished, 1);
}

TEST(SearchAllGuides, LinksToFoldersAreFollowedAndLoopsEnd) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path root = dir / "search";
    fs::create_directories(root / "sub");
    fs::create_directories(dir / "elsewhere");
    Haystack(0).WriteTo(root / "top-0.ng");
    Haystack(1).WriteTo(root / "sub" / "in-1.ng");
    Haystack(2).WriteTo(dir / "elsewhere" / "out-2.ng");
    // The first link leads out of the searched root, the second back up to it, and the third to a
    // folder the walk also reaches directly. Followed without a record of folders seen, they would
    // give in-1.ng again and again.
    fs::create_directory_symlink(dir / "elsewhere", root / "link");
    fs::create_directory_symlink(root, root / "sub" / "loop");
    fs::create_directory_symlink(root / "sub", root / "again");
    for (const bool subfolders : {true, false}) {
        Recorder r;
        SearchAllRequest request;
        request.Pattern = "needle";
        request.Folders = {root.string()};
        request.IncludeSubfolders = subfolders;
        SearchAllGuides engine;
        MatchError error;
        ASSERT_TRUE(engine.Start(request, r, error));
        engine.Wait();
        std::set<std::string> titles;
        for (const SearchAllHit& h : r.all) titles.insert(h.Title);
        // Without subfolders, linked folders are left out too, which leaves only the guide lying
        // in the root itself.
        const std::set<std::string> want = subfolders
                                               ? std::set<std::string>{"Haystack 0", "Haystack 1", "Haystack 2"}
                                               : std::set<std::string>{"Haystack 0"};
        EXPECT_EQ(titles, want) << subfolders;
        EXPECT_EQ(r.last.GuidesFound, want.size()) << subfolders;
        EXPECT_TRUE(r.failures.empty());
        EXPECT_EQ(r.finished, 1);
    }
}

TEST(SearchAllGuides, StopAndANewSearchEndTheOldOneAtOnce) {
    TempDir dir;
    // Many large guides for two workers, so that the search is still under way when its first hit
    // has come.
    const GuideBuilder big = test::LargeGuide(300, 20);
    for (int i = 0; i < 24; ++i) big.WriteTo(dir / ("big" + std::to_string(i) + ".ng"));
    SearchAllRequest request;
    request.Pattern = "Line";
    request.Folders = {dir.path().string()};
    request.Threads = 2;

    SearchAllGuides engine;
    MatchError error;
    Recorder first;
    ASSERT_TRUE(engine.Start(request, first, error));
    ASSERT_TRUE(first.WaitForHits(1));
    // No call may come once Stop has returned, so `closed` is set right after it and Enter fails
    // on a late one. A stopped search does not report OnFinished either.
    engine.Stop();
    first.closed = true;
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(first.finished, 0);

    // A new search ends the one in hand before it starts.
    Recorder second, third;
    ASSERT_TRUE(engine.Start(request, second, error));
    ASSERT_TRUE(second.WaitForHits(1));
    // The pattern is a literal, so the parentheses are matched as characters and not as an empty
    // group.
    request.Pattern = "Function_7()";
    ASSERT_TRUE(engine.Start(request, third, error));
    // Set only after Start has returned, as the second search may still make calls while Start is
    // ending it.
    second.closed = true;
    EXPECT_LT(second.last.GuidesSearched, 24u);
    engine.Wait();
    EXPECT_EQ(third.finished, 1);
    EXPECT_EQ(third.last.GuidesSearched, 24u);
    // Each guide: line 1 of the entry and its line in the index.
    EXPECT_EQ(third.keys.size(), 48u);
    // Calls that were to come after Stop would fail the recorders now.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(SearchAllGuides, APatternThatCannotRunEndsTheSearchWithWhy) {
    TempDir dir;
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({std::string(90, 'a') + "!"});
    b.WriteTo(dir / "a.ng");
    SearchAllGuides engine;
    MatchError error;
    Recorder r;
    SearchAllRequest request;
    request.Options.RegularExpression = true;
    request.Pattern = "(a";
    EXPECT_FALSE(engine.Start(request, r, error));
    // The pattern has two characters and the group is still open at its end, so the offset is 2.
    EXPECT_EQ(error.Offset, 2u);
    EXPECT_FALSE(engine.Running());
    // This one compiles, so Start succeeds and the trouble shows only in a worker. Ninety a's
    // split into ones and twos in a vast number of ways, and the closing ! makes each of them fail
    // at $, so the matcher gives up.
    request.Pattern = "(a|aa)+$";
    request.Folders = {dir.path().string()};
    ASSERT_TRUE(engine.Start(request, r, error));
    engine.Wait();
    // One call, although the recorder was given to two Starts: the refused one reported nothing.
    EXPECT_EQ(r.finished, 1);
    EXPECT_EQ(r.problem, TextMatcher::TooComplexMessage);
}

// What a search's own copy of the request holds: it goes when the search's
// last thread is gone, which `gone` then tells.
struct Probe {
    // Guards the flags while a worker may use them; `block` is set before Start, when there is no
    // worker yet.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;  // a worker asked for a guide's page
    bool release = false;  // it may go on
    bool block = false;    // it waits for release
};

// Polls, as a weak_ptr offers nothing to wait on. The last look decides, so a probe that goes just
// at the time limit still counts as gone.
bool Expires(const std::weak_ptr<Probe>& gone, std::chrono::seconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!gone.expired() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return gone.expired();
}

// The lambda owns a share of the probe, so each copy of the request keeps it alive. With a single
// thread, a blocked call holds the search's only worker.
SearchAllRequest Probed(const std::shared_ptr<Probe>& probe) {
    SearchAllRequest request;
    request.Threads = 1;
    request.PageOf = [probe](const std::string&) {
        std::unique_lock lock(probe->mutex);
        probe->entered = true;
        probe->changed.notify_all();
        // The wait gives up the mutex, so the test can take it to set `release`.
        if (probe->block) probe->changed.wait(lock, [&] { return probe->release; });
        return CodePage::CP437;
    };
    return request;
}

// `entered` is never cleared, so this returns at once if the worker got there first. It has no
// time limit.
void WaitEntered(Probe& probe) {
    std::unique_lock lock(probe.mutex);
    probe.changed.wait(lock, [&] { return probe.entered; });
}

TEST(SearchAllGuides, ClosingNeverWaitsForAWorkerThatDoesNotAnswer) {
    // A worker stuck in a read of a file system that does not answer, as in
    // a stat on a dead mount: the page of its guide never comes.
    TempDir dir;
    Haystack(1).WriteTo(dir / "a.ng");
    auto probe = std::make_shared<Probe>();
    probe->block = true;
    SearchAllRequest request = Probed(probe);
    request.Pattern = "needle";
    request.Folders = {dir.path().string()};
    std::weak_ptr<Probe> gone = probe;
    Recorder r;
    auto engine = std::make_unique<SearchAllGuides>();
    MatchError error;
    ASSERT_TRUE(engine->Start(request, r, error));
    // Drops the test's own copy of the lambda, which would otherwise keep the probe alive and stop
    // `gone` from expiring; probe.reset() below drops the other share.
    request = {};
    WaitEntered(*probe);
    // Closes on another thread so that the test can put a limit on the time it takes.
    auto closed = std::async(std::launch::async, [&] { engine.reset(); });
    const bool returned = closed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Set before the worker is let go, so any call it then makes fails in Enter.
    r.closed = true;
    {
        std::lock_guard lock(probe->mutex);
        probe->release = true;
        probe->changed.notify_all();
    }
    probe.reset();
    // Waits only after the release: a close that does hang on the worker can then end, and the
    // test fails instead of hanging.
    closed.wait();
    EXPECT_TRUE(returned) << "the close waited for the stuck worker";
    // Let go, the worker ends alone, without a word to the consumer.
    EXPECT_TRUE(Expires(gone, std::chrono::seconds(20)));
    EXPECT_EQ(r.finished, 0);
}

// The address space this process uses now, in bytes.
std::size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kib = 0;
    while (status >> key) {
        // The kernel gives the figure in units of 1024 bytes, so 20480 becomes 20971520. On other
        // lines the rest is skipped, so the next word read is a key again.
        if (key == "VmSize:" && status >> kib) return kib * 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// gtest runs suites whose names end in DeathTest before the others, and so before the threads
// those tests make.
TEST(SearchAllGuidesDeathTest, AThreadThatCannotBeMadeFailsTheSearchWithWhy) {
    // Run apart, as the address space is cut so that no thread's stack fits
    // (the system then says EAGAIN): the search must say so, not end the program.
    TempDir dir;
    Haystack(1).WriteTo(dir / "a.ng");
    const auto attempt = [&] {
        SearchAllGuides engine;
        Recorder r;
        SearchAllRequest request;
        request.Pattern = "needle";
        request.Folders = {dir.path().string()};
        request.Threads = 2;
        MatchError error;
        // Only the soft limit is cut, so it can be raised again below. The 1 MiB on top of present
        // use leaves room for small allocations but not for a usual thread stack.
        const rlimit cut{AddressSpace() + (1 << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &cut) != 0) std::_Exit(3);
        const bool started = engine.Start(request, r, error);
        // Lifted before the checks, so that printing the message does not itself run out of
        // memory.
        const rlimit whole{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &whole);
        if (started) std::_Exit(4);
        std::fprintf(stderr, "%s\n", error.Message.c_str());
        // Each exit code names the step that failed: 3 the limit could not be set, 4 the search
        // started after all, 5 the engine still claims to run. _Exit skips destructors, so the
        // engine's own cleanup plays no part in the result.
        std::_Exit(engine.Running() ? 5 : 0);
    };
    EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(0), "could not start: the system would not make a thread");
}

}  // namespace
}  // namespace lorikeet
