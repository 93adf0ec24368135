#include "cli/SearchCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "cli/Json.h"
#include "guide/GuideFolderWalk.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "search/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

struct SearchArgs {
    MatchOptions options;
    bool json = false;
    std::string pattern;
    std::vector<std::string> paths;
};

// Options come first (-i, -w and -E may share one dash); "--" ends them, so
// a pattern may start with a dash. Everything after the pattern is a path.
bool Parse(const std::vector<std::string>& args, SearchArgs& parsed) {
    std::size_t i = 0;
    for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--json") {
            parsed.json = true;
            continue;
        }
        if (a[1] == '-') return false;
        for (std::size_t k = 1; k < a.size(); ++k) {
            switch (a[k]) {
                case 'i': parsed.options.CaseSensitive = false; break;
                case 'w': parsed.options.WholeWords = true; break;
                case 'E': parsed.options.RegularExpression = true; break;
                default: return false;
            }
        }
    }
    if (args.size() - i < 2) return false;
    parsed.pattern = args[i];
    parsed.paths.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return true;
}

// The guides of a folder and its subfolders in byte order of their paths,
// so that the output does not depend on the file system's order.
std::vector<std::string> GuidesIn(const std::string& folder, ScanSummary& summary) {
    std::vector<std::string> guides;
    GuideFolderWalk walk(folder, ScanLimits{});
    while (const GuideFolderFile* file = walk.Next()) {
        if (!walk.Take()) break;
        guides.push_back(file->Path);
    }
    summary = walk.Summary();
    std::sort(guides.begin(), guides.end());
    std::sort(summary.NotFileNames.begin(), summary.NotFileNames.end(),
              [](const NotAGuideFile& a, const NotAGuideFile& b) { return a.Path < b.Path; });
    return guides;
}

class Search {
public:
    Search(const SearchArgs& args, TextMatcher matcher, std::ostream& out, std::ostream& err)
        : args_(args), matcher_(std::move(matcher)), filter_(LiteralFilter::For(matcher_, decoder_.Page())),
          out_(out), err_(err) {}

    int Run() {
        if (args_.json) out_ << '[';
        for (const std::string& path : args_.paths) {
            if (tooComplex_) break;
            std::error_code ec;
            if (!std::filesystem::is_directory(path, ec)) {
                Guide(path);
                continue;
            }
            ScanSummary summary;
            for (const std::string& guide : GuidesIn(path, summary)) {
                if (tooComplex_) break;
                Guide(guide);
            }
            if (summary.RootUnreadable) Report(path, Error::FileNotFound, "");
            for (const NotAGuideFile& n : summary.NotFileNames) {
                err_ << "lorikeet-cli: " << DisplayPath(n.Path) << ": not a guide file but " << n.What << "\n";
                failed_ = true;
            }
            if (summary.NotFiles > summary.NotFileNames.size()) {
                err_ << "lorikeet-cli: " << DisplayPath(path) << ": " << summary.NotFiles - summary.NotFileNames.size()
                     << " more names ending in .ng are no guide files\n";
            }
            // A search that left guides out is no clean result.
            if (summary.LimitReached) {
                err_ << "lorikeet-cli: " << DisplayPath(path) << ": too large to search whole; only part of it was searched\n";
                failed_ = true;
            }
        }
        if (args_.json) out_ << "]\n";
        out_.flush();
        if (failed_) return 2;
        return hits_ > 0 ? 0 : 1;
    }

private:
    void Report(const std::string& path, ErrorCode code, std::string_view where) {
        err_ << "lorikeet-cli: " << DisplayPath(path) << ": error " << code << ": " << ErrorText(code) << where << "\n";
        failed_ = true;
    }

    void Guide(const std::string& path) {
        std::string text;
        const GuideScanResult result = scan_.Run(
            path, matcher_, filter_ ? &*filter_ : nullptr, decoder_, [&](const ScannedEntry& entry) {
                for (const LineHit& h : entry.Hits) {
                    const std::string_view line = entry.Text.LineText(h.Line);
                    if (args_.json) {
                        JsonWriter json;
                        json.BeginObject();
                        json.Key("path");
                        json.Path(path);
                        json.Key("offset");
                        json.Number(entry.Offset);
                        json.Key("line");
                        json.Number(h.Line);
                        json.Key("text");
                        json.Text(line);
                        json.Key("start");
                        json.Number(static_cast<std::int64_t>(h.Hit.Start));
                        json.Key("end");
                        json.Number(static_cast<std::int64_t>(h.Hit.End));
                        json.EndObject();
                        if (hits_ > 0) text += ", ";
                        text += json.Result();
                    } else {
                        text += path;
                        text += ':';
                        text += std::to_string(entry.Offset);
                        text += ':';
                        text += std::to_string(h.Line);
                        text += ':';
                        text += line;
                        text += '\n';
                    }
                    ++hits_;
                }
                if (text.size() > 1 << 16) {
                    out_ << text;
                    text.clear();
                }
            });
        out_ << text;
        if (result.TooComplex) {
            err_ << "lorikeet-cli: " << DisplayPath(path) << ": " << TextMatcher::TooComplexMessage << "\n";
            failed_ = true;
            tooComplex_ = true;
        } else if (result.Error != Error::None) {
            // The walk met a record it could not read: say where.
            const std::string where = result.DamagedAt > 0 ? " (at offset " + std::to_string(result.DamagedAt) + ")" : "";
            Report(path, result.Error, where);
        }
    }

    const SearchArgs& args_;
    TextMatcher matcher_;
    const Utf8LineDecoder decoder_;
    std::optional<LiteralFilter> filter_;
    GuideScan scan_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t hits_ = 0;
    bool failed_ = false;
    bool tooComplex_ = false;
};

}  // namespace

int SearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SearchArgs parsed;
    parsed.options.CaseSensitive = true;
    if (!Parse(args, parsed)) return SearchUsageError;
    MatchError error;
    std::optional<TextMatcher> matcher = TextMatcher::Compile(parsed.pattern, parsed.options, error);
    if (!matcher) {
        err << "lorikeet-cli: " << error.Message << "\n";
        return 2;
    }
    return Search(parsed, std::move(*matcher), out, err).Run();
}

}  // namespace lorikeet
