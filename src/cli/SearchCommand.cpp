#include "cli/SearchCommand.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "cli/CliIo.h"
#include "text/JsonWriter.h"
#include "guide/GuideFolderWalk.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

// A guide to search, or a part of one, or a message about a folder standing
// in the guides' order.
struct Item {
    Item(std::string open, std::string shown, std::string message)
        : Open(std::move(open)), Shown(std::move(shown)), Message(std::move(message)) {}

    std::string Open;   // the path opened
    std::string Shown;  // the path printed
    std::string Message;  // a folder's fault: printed, not searched
    ScanRange Range;
    int Part = 0;   // of the guide's parts, which follow one another
    int Parts = 1;
};

// What searching one guide or part gave, kept until it is its turn to be printed.
struct Found {
    std::string Out;  // the lines, for the guide's own marks to go around
    std::string Err;
    std::size_t MatchedLines = 0;
    std::size_t Matches = 0;
    std::size_t Entries = 0;
    bool Failed = false;
    bool TooComplex = false;
    bool Done = false;
    std::int64_t Start = -1, Next = -1;  // GuideScanResult's
};

// The smallest part of a guide searched apart.
constexpr std::uintmax_t MinPartBytes = 128 * 1024;

// grep's default colours (GREP_COLORS ms=01;31:fn=35:ln=32:bn=32:se=36); each
// piece is closed and the line's rest cleared as grep does.
namespace Sgr {
constexpr std::string_view Match = "\x1b[01;31m\x1b[K";
constexpr std::string_view File = "\x1b[35m\x1b[K";
constexpr std::string_view Number = "\x1b[32m\x1b[K";
constexpr std::string_view Separator = "\x1b[36m\x1b[K";
constexpr std::string_view End = "\x1b[m\x1b[K";
}  // namespace Sgr

// A hit's bytes in its line.
struct ByteHit {
    std::size_t Start = 0, End = 0;
};

// The hits of one line, character positions made byte offsets in one pass.
void ToBytes(std::string_view text, std::span<const LineHit> hits, std::vector<ByteHit>& out) {
    out.clear();
    std::size_t chars = 0, at = 0;
    const auto advance = [&](std::size_t to) {
        while (chars < to && at < text.size()) {
            ++at;
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
            ++chars;
        }
        return at;
    };
    for (const LineHit& h : hits) {
        ByteHit b;
        b.Start = advance(h.Hit.Start);
        b.End = advance(h.Hit.End);
        out.push_back(b);
    }
}

class Printer {
public:
    Printer(const SearchRequest& request, bool color) : request_(request), color_(color) {}

    void Piece(std::string& out, std::string_view sgr, std::string_view text) const {
        if (color_) {
            out += sgr;
            out += text;
            out += Sgr::End;
        } else {
            out += text;
        }
    }
    void Separator(std::string& out, char c) const { Piece(out, Sgr::Separator, std::string_view(&c, 1)); }
    void GroupSeparator(std::string& out) const {
        Piece(out, Sgr::Separator, "--");
        out += '\n';
    }

    // PATH:OFFSET:LINE:TEXT for a matching line, PATH-OFFSET-LINE-TEXT for context, as grep parts them.
    void Line(std::string& out, std::string_view shown, std::int32_t offset, int line, std::string_view text,
              std::span<const ByteHit> hits) const {
        const char sep = hits.empty() ? '-' : ':';
        Piece(out, Sgr::File, shown);
        Separator(out, sep);
        Piece(out, Sgr::Number, std::to_string(offset));
        Separator(out, sep);
        Piece(out, Sgr::Number, std::to_string(line));
        Separator(out, sep);
        std::size_t at = 0;
        for (const ByteHit& h : hits) {
            out.append(text.substr(at, h.Start - at));
            Piece(out, Sgr::Match, text.substr(h.Start, h.End - h.Start));
            at = h.End;
        }
        out.append(text.substr(at));
        out += '\n';
    }

    void Json(std::string& out, std::string_view type, std::string_view path, std::int32_t offset, int line,
              std::string_view text, std::span<const ByteHit> hits) const {
        JsonWriter json(true);
        json.BeginObject();
        json.Key("type");
        json.Text(type);
        json.Key("path");
        json.PathOrBytes(path);
        json.Key("offset");
        json.Number(offset);
        json.Key("line");
        json.Number(line);
        json.Key("text");
        json.Text(text);
        json.Key("submatches");
        json.BeginArray();
        for (const ByteHit& h : hits) {
            json.BeginObject();
            json.Key("start");
            json.Number(static_cast<std::int64_t>(h.Start));
            json.Key("end");
            json.Number(static_cast<std::int64_t>(h.End));
            json.Key("match");
            json.Text(text.substr(h.Start, h.End - h.Start));
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        out += json.Result();
        out += '\n';
    }

    static void JsonMark(std::string& out, std::string_view type, std::string_view path, const Found* stats) {
        JsonWriter json(true);
        json.BeginObject();
        json.Key("type");
        json.Text(type);
        json.Key("path");
        json.PathOrBytes(path);
        if (stats) {
            json.Key("stats");
            json.BeginObject();
            json.Key("entries_searched");
            json.Number(static_cast<std::int64_t>(stats->Entries));
            json.Key("matched_lines");
            json.Number(static_cast<std::int64_t>(stats->MatchedLines));
            json.Key("matches");
            json.Number(static_cast<std::int64_t>(stats->Matches));
            json.EndObject();
        }
        json.EndObject();
        out += json.Result();
        out += '\n';
    }

    const SearchRequest& Request() const { return request_; }

private:
    const SearchRequest& request_;
    bool color_;
};

// One worker's tools: a scan, a matcher copy and its filter, kept from guide to guide.
class Searcher {
public:
    Searcher(const TextMatcher& matcher, const std::optional<LiteralFilter>& filter, const Printer& printer)
        : matcher_(matcher), filter_(filter), printer_(printer) {}

    std::atomic<bool>& StopFlag() { return stop_; }

    void Run(const Item& item, Found& found) {
        const SearchRequest& r = printer_.Request();
        const std::uint64_t max = r.MaxCount ? static_cast<std::uint64_t>(*r.MaxCount) : UINT64_MAX;
        const bool context = r.After > 0 || r.Before > 0;
        const bool listing = r.Quiet || r.Count || r.FilesWithMatches;
        int lastPrinted = 0;   // within the entry, for context
        bool anyGroup = false;  // within the guide
        if (max == 0) {
            found.Done = true;
            return;
        }
        std::atomic<bool> guideStop = false;
        // Made by the thread that uses it, so the workers' buffers are set up side by side.
        if (!scan_) scan_ = std::make_unique<GuideScan>();
        const GuideScanResult result = scan_->Run(
            item.Open, matcher_, filter_ ? &*filter_ : nullptr, decoder_,
            [&](const ScannedEntry& entry) {
                if (guideStop) return;
                lastPrinted = 0;
                const std::span<const LineHit> all = entry.Hits;
                for (std::size_t i = 0; i < all.size() && found.MatchedLines < max;) {
                    std::size_t j = i;
                    while (j < all.size() && all[j].Line == all[i].Line) ++j;
                    const int line = all[i].Line;
                    ++found.MatchedLines;
                    found.Matches += j - i;
                    if (!listing) Print(item, entry, line, all.subspan(i, j - i), context, lastPrinted, anyGroup, found);
                    i = j;
                }
                // After the last matching line, its trailing context.
                if (context && !listing && lastPrinted > 0) {
                    const int until = std::min(entry.Text.LineCount(), lastMatch_ + r.After);
                    for (int k = lastPrinted + 1; k <= until; ++k) Context(item, entry, k, found.Out);
                }
                // One hit is all -q and -l need; -m ends the guide at its count.
                if (found.MatchedLines >= max || (found.MatchedLines > 0 && (r.Quiet || r.FilesWithMatches))) {
                    guideStop = true;
                    stop_ = true;
                }
            },
            &stop_, item.Range);
        found.Entries = result.Entries;
        found.Start = result.Start;
        found.Next = result.Next;
        if (result.TooComplex) {
            found.Err += "lorikeet-cli: " + DisplayPath(item.Shown) + ": " + std::string(TextMatcher::TooComplexMessage) + "\n";
            found.Failed = true;
            found.TooComplex = true;
        } else if (result.Error != Error::None) {
            // The walk met a record it could not read: say where.
            found.Err += "lorikeet-cli: " + DisplayPath(item.Shown) + ": error " + std::to_string(result.Error) + ": " +
                         GuideErrorText(result.Error, result.SystemError);
            if (result.DamagedAt > 0) found.Err += " (at offset " + std::to_string(result.DamagedAt) + ")";
            found.Err += "\n";
            found.Failed = true;
        }
        found.Done = true;
    }

    // Clears a stop that a -m or -l of the last guide set, unless the whole search was stopped.
    void Rearm(const std::atomic<bool>& everything) {
        stop_ = false;
        // Read after the clearing: a stop of everything set meanwhile is kept.
        if (everything) stop_ = true;
    }

private:
    void Context(const Item& item, const ScannedEntry& entry, int line, std::string& out) {
        if (printer_.Request().Json) {
            printer_.Json(out, "context", item.Shown, entry.Offset, line, entry.Text.LineText(line), {});
        } else {
            printer_.Line(out, item.Shown, entry.Offset, line, entry.Text.LineText(line), {});
        }
    }

    void Print(const Item& item, const ScannedEntry& entry, int line, std::span<const LineHit> hits, bool context,
               int& lastPrinted, bool& anyGroup, Found& found) {
        const SearchRequest& r = printer_.Request();
        std::string& out = found.Out;
        const std::string_view text = entry.Text.LineText(line);
        ToBytes(text, hits, bytes_);
        if (context) {
            // The trailing context of the line before, then this one's leading context.
            if (lastPrinted > 0) {
                const int until = std::min(line - 1, lastMatch_ + r.After);
                for (int k = lastPrinted + 1; k <= until; ++k) Context(item, entry, k, out);
                lastPrinted = std::max(lastPrinted, until);
            }
            const int from = std::max({1, line - r.Before, lastPrinted + 1});
            if (anyGroup && (lastPrinted == 0 || from > lastPrinted + 1) && !r.Json) printer_.GroupSeparator(out);
            for (int k = from; k < line; ++k) Context(item, entry, k, out);
            anyGroup = true;
        }
        if (r.Json) {
            printer_.Json(out, "match", item.Shown, entry.Offset, line, text, bytes_);
        } else {
            printer_.Line(out, item.Shown, entry.Offset, line, text, bytes_);
        }
        lastPrinted = line;
        lastMatch_ = line;
    }

    std::unique_ptr<GuideScan> scan_;
    const Utf8LineDecoder decoder_;
    TextMatcher matcher_;
    std::optional<LiteralFilter> filter_;
    const Printer& printer_;
    std::atomic<bool> stop_ = false;
    std::vector<ByteHit> bytes_;
    int lastMatch_ = 0;
};

// The guides of a folder and its subfolders in byte order of their paths,
// so that the output does not depend on the file system's order; then what
// the walk could not do, as messages in their place.
void AddFolder(const std::string& folder, bool implied, std::vector<Item>& items) {
    std::vector<std::string> guides;
    GuideFolderWalk walk(folder, ScanLimits{});
    while (const GuideFolderFile* file = walk.Next()) {
        if (!walk.Take()) break;
        guides.push_back(file->Path);
    }
    const ScanSummary summary = walk.Summary();
    std::sort(guides.begin(), guides.end());
    for (std::string& g : guides) {
        // With no path named, paths are printed from the current folder, as grep and ripgrep print them.
        std::string shown = implied && g.starts_with("./") ? g.substr(2) : g;
        items.push_back({std::move(g), std::move(shown), {}});
    }
    if (summary.RootUnreadable)
        items.push_back({{}, {}, "lorikeet-cli: " + DisplayPath(folder) + ": cannot be read as a folder\n"});
    // Names a guide could have that no guide can be read from, in path order too.
    std::vector<NotAGuideFile> notFiles = summary.NotFileNames;
    std::sort(notFiles.begin(), notFiles.end(), [](const NotAGuideFile& a, const NotAGuideFile& b) { return a.Path < b.Path; });
    for (const NotAGuideFile& n : notFiles)
        items.push_back({{}, {}, "lorikeet-cli: " + DisplayPath(n.Path) + ": not a guide file but " + std::string(n.What) + "\n"});
    if (summary.NotFiles > notFiles.size())
        items.push_back({{}, {}, "lorikeet-cli: " + DisplayPath(folder) + ": " + std::to_string(summary.NotFiles - notFiles.size()) +
                                     " more names ending in .ng are no guide files\n"});
    // A search that left guides out is no clean result.
    if (summary.LimitReached)
        items.push_back({{}, {}, "lorikeet-cli: " + DisplayPath(folder) + ": too large to search whole; only part of it was searched\n"});
}

}  // namespace

int SearchCommand(const SearchRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    MatchError error;
    std::optional<TextMatcher> matcher = TextMatcher::Compile(request.Pattern, request.Match, error);
    if (!matcher) {
        err << "lorikeet-cli: " << error.Message << "\n";
        return 2;
    }
    const bool color = !request.Json && !request.Quiet && !request.FilesWithMatches &&
                       (request.Color == ColorWhen::Always ||
                        (request.Color == ColorWhen::Auto && env.OutIsTerminal && !env.NoColor));

    std::vector<Item> items;
    StandardInputGuide spool;
    const bool implied = request.Paths.empty();
    for (const std::string& path : implied ? std::vector<std::string>{"."} : request.Paths) {
        if (path == "-") {
            if (spool.Spool(env.InputFd)) {
                items.push_back({spool.Path(), StandardInputName, {}});
            } else {
                items.push_back({{}, {}, std::string("lorikeet-cli: ") + StandardInputName + ": cannot be read: " +
                                             std::strerror(errno) + "\n"});
            }
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            AddFolder(path, implied, items);
        } else {
            items.push_back({path, path, {}});
        }
    }

    const Printer printer(request, color);

    // Workers take the guides in order, never more than a window ahead of the
    // printing, so what waits to be printed stays small.
    // A thread costs its start and its buffers: one for each MB of guides,
    // no more than the processors (16 at most) or the pieces of work.
    std::size_t guides = 0;
    std::uintmax_t bytes = 0;
    std::vector<std::uintmax_t> sizes(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Message.empty()) continue;
        ++guides;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(items[i].Open, ec);
        if (!ec) sizes[i] = size;
        bytes += sizes[i];
    }
    // A guide larger than a worker's share of the bytes is searched in parts,
    // one after another in its walk, so that it does not keep one worker busy
    // while the others wait; a part walks past the entries before it, which
    // costs a little, so parts are no smaller than MinPartBytes. Only a
    // literal's hits are the same in parts (a regular expression's work is
    // counted over the walk), and -m, -l and -q stop at hits counted in order.
    const bool parted = !request.Match.RegularExpression && !request.MaxCount && !request.Quiet &&
                        !request.FilesWithMatches;
    const auto partsOf = [](std::uintmax_t size, std::uintmax_t part) {
        return static_cast<int>(size > part ? (size - 1) / part + 1 : 1);
    };
    std::size_t pieces = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Message.empty()) pieces += parted ? static_cast<std::size_t>(partsOf(sizes[i], MinPartBytes)) : 1;
    const std::size_t most =
        request.Threads != 0 ? 16 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    const std::size_t wanted = request.Threads != 0 ? request.Threads : static_cast<std::size_t>(bytes >> 20) + 1;
    const std::size_t threads = std::clamp<std::size_t>(wanted, 1, std::min(most, std::max<std::size_t>(pieces, 1)));
    const std::uintmax_t share = bytes / threads;
    if (parted && threads > 1) {
        const std::uintmax_t part = std::max(MinPartBytes, share / 2);
        std::vector<Item> split;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int parts = sizes[i] > share ? partsOf(sizes[i], part) : 1;
            for (int k = 0; k < parts; ++k) {
                Item piece = items[i];
                piece.Part = k;
                piece.Parts = parts;
                piece.Range.From = static_cast<std::int64_t>(part) * k;
                if (k + 1 < parts) piece.Range.Until = static_cast<std::int64_t>(part) * (k + 1);
                split.push_back(std::move(piece));
            }
        }
        items = std::move(split);
    }
    const std::size_t window = threads * 4;
    std::vector<Found> found(items.size());
    std::atomic<bool> everything = false;  // the whole search ends
    std::mutex mutex;
    std::condition_variable ready, room;
    std::size_t next = 0, printed = 0;
    std::vector<std::unique_ptr<Searcher>> searchers;
    // Weighing the literal's characters costs more than searching a small guide: done once.
    const std::optional<LiteralFilter> filter = LiteralFilter::For(*matcher, CodePage::CP437);
    for (std::size_t t = 0; t < threads; ++t) searchers.push_back(std::make_unique<Searcher>(*matcher, filter, printer));

    const auto work = [&](Searcher& searcher) {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return everything || next >= items.size() || next < printed + window; });
                if (everything || next >= items.size()) return;
                i = next++;
            }
            Found result;
            if (items[i].Message.empty()) {
                searcher.Rearm(everything);
                searcher.Run(items[i], result);
            } else {
                result.Err = items[i].Message;
                result.Failed = true;
                result.Done = true;
            }
            {
                std::lock_guard lock(mutex);
                found[i] = std::move(result);
            }
            ready.notify_all();
        }
    };
    const auto stopAll = [&] {
        {
            std::lock_guard lock(mutex);
            everything = true;
        }
        for (auto& s : searchers) s->StopFlag() = true;
        room.notify_all();
    };

    std::vector<std::thread> pool;
    if (threads > 1)
        for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(work, std::ref(*searchers[t]));

    Found total;
    std::size_t withMatches = 0;
    bool failed = false, anyOutput = false;
    Found guide;          // the guide whose parts are being printed
    bool taking = false;  // its walk goes on into the next part
    std::unique_ptr<Searcher> own;  // this thread's, for the rest of a walk the parts lost
    const bool grouped =
        (request.After > 0 || request.Before > 0) && !request.Json && !request.Count && !request.FilesWithMatches;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (threads == 1) {
            // One guide or none: no thread to start.
            if (items[i].Message.empty()) {
                searchers[0]->Rearm(everything);
                searchers[0]->Run(items[i], found[i]);
            } else {
                found[i].Err = items[i].Message;
                found[i].Failed = true;
                found[i].Done = true;
            }
        } else {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return found[i].Done; });
        }
        Found f = std::move(found[i]);
        const Item& item = items[i];
        if (item.Part == 0) {
            guide = Found{};
            taking = true;
        }
        bool use = taking;
        if (item.Part > 0 && taking && f.Start != guide.Next) {
            // This part began where the walk does not go (a record whose length
            // misleads): the walk goes on here from where the part before stopped.
            if (!own) own = std::make_unique<Searcher>(*matcher, filter, printer);
            Item rest = item;
            rest.Range = ScanRange{guide.Next, true, INT64_MAX};
            f = Found{};
            own->Rearm(everything);
            own->Run(rest, f);
            f.Next = -1;
        }
        if (use) {
            if (!f.Out.empty() && !request.Quiet) {
                if (grouped && anyOutput) printer.GroupSeparator(guide.Out);
                if (request.Json && guide.MatchedLines == 0) Printer::JsonMark(guide.Out, "begin", item.Shown, nullptr);
                guide.Out += f.Out;
                out << guide.Out;
                guide.Out.clear();
                anyOutput = true;
            }
            if (!f.Err.empty()) err << f.Err;
            failed = failed || f.Failed;
            guide.Entries += f.Entries;
            guide.MatchedLines += f.MatchedLines;
            guide.Matches += f.Matches;
            guide.Next = f.Next;
            // A walk that ended, cleanly or not, ends the guide: its later parts are not used.
            taking = f.Next >= 0;
        }
        if (item.Part + 1 == item.Parts && item.Message.empty()) {
            if (guide.MatchedLines > 0 && !request.Quiet) {
                std::string marks;
                if (request.FilesWithMatches) marks = item.Shown + "\n";
                if (request.Count) {
                    printer.Piece(marks, Sgr::File, item.Shown);
                    printer.Separator(marks, ':');
                    marks += std::to_string(guide.MatchedLines) + "\n";
                }
                if (request.Json) Printer::JsonMark(marks, "end", item.Shown, &guide);
                out << marks;
            }
            total.Entries += guide.Entries;
            total.MatchedLines += guide.MatchedLines;
            total.Matches += guide.Matches;
            withMatches += guide.MatchedLines > 0 ? 1 : 0;
        }
        {
            std::lock_guard lock(mutex);
            printed = i + 1;
        }
        room.notify_all();
        // A full disk, -q's first hit and a pattern past its work bound end everything.
        if (!out || f.TooComplex || (request.Quiet && f.MatchedLines > 0)) {
            stopAll();
            break;
        }
    }
    stopAll();
    for (std::thread& t : pool) t.join();

    if (request.Json && out) {
        JsonWriter json(true);
        json.BeginObject();
        json.Key("type");
        json.Text("summary");
        json.Key("stats");
        json.BeginObject();
        json.Key("searches");
        json.Number(static_cast<std::int64_t>(guides));
        json.Key("searches_with_match");
        json.Number(static_cast<std::int64_t>(withMatches));
        json.Key("entries_searched");
        json.Number(static_cast<std::int64_t>(total.Entries));
        json.Key("matched_lines");
        json.Number(static_cast<std::int64_t>(total.MatchedLines));
        json.Key("matches");
        json.Number(static_cast<std::int64_t>(total.Matches));
        json.EndObject();
        json.EndObject();
        out << json.Result() << '\n';
    }
    out.flush();
    if (!out) return 2;
    // grep -q: a hit is success even when a guide could not be read.
    if (request.Quiet && total.MatchedLines > 0) return 0;
    if (failed) return 2;
    return total.MatchedLines > 0 ? 0 : 1;
}

}  // namespace lorikeet
