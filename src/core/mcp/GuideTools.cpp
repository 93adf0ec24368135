#include "mcp/GuideTools.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "guide/GuideFolderWalk.h"
#include "index/GuideNames.h"
#include "index/IndexBuild.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/CodePage.h"
#include "text/LineText.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

namespace fs = std::filesystem;

// The schemas are the one statement of each tool's arguments: the arguments
// are checked against them before a tool runs.
struct ToolRow {
    const char* Name;
    const char* Title;
    const char* Description;
    const char* Input;
    const char* Output;
};

constexpr const char* GuidesOutput = R"json({"type":"object","properties":{
  "guides":{"type":"array","items":{"type":"object","properties":{
    "path":{"type":"string"},"title":{"type":"string"},"size":{"type":"integer"},"entries":{"type":"integer"}},
    "required":["path","title","size","entries"]}},
  "unreadable":{"type":"array","items":{"type":"object","properties":{
    "path":{"type":"string"},"reason":{"type":"string"}},"required":["path","reason"]}}},
  "required":["guides"]})json";

const ToolRow Rows[] = {
    {"list_guides", "List the guides",
     "Lists the Norton Guides databases this server reads: each guide's path (the name the other tools take), "
     "its title, its size in bytes and its number of entries. Guides that cannot be read are listed under "
     "'unreadable' with the reason.",
     R"json({"type":"object","properties":{},"additionalProperties":false})json", GuidesOutput},
    {"guide_menus", "A guide's menus",
     "The menus of a guide, as its menu bar shows them: each menu's title and its items, each item's caption and "
     "the offset of the entry it opens (give that offset to read_entry). Start reading a guide here.",
     R"json({"type":"object","properties":{
       "guide":{"type":"string","description":"the guide's path, as list_guides gives it"}},
       "required":["guide"],"additionalProperties":false})json",
     R"json({"type":"object","properties":{
       "menus":{"type":"array","items":{"type":"object","properties":{
         "title":{"type":"string"},
         "items":{"type":"array","items":{"type":"object","properties":{
           "caption":{"type":"string"},"offset":{"type":"integer"}},"required":["caption","offset"]}}},
         "required":["title","items"]}}},
       "required":["menus"]})json"},
    {"read_entry", "Read an entry",
     "The entry of a guide that starts at an offset, as plain text lines (numbered from 1 in 'links'). 'links' "
     "names the lines that lead to another entry and its offset; 'see_also' the entry's See Also references; "
     "'previous' and 'next' the entries before and after it (null when there is none).",
     R"json({"type":"object","properties":{
       "guide":{"type":"string","description":"the guide's path, as list_guides gives it"},
       "offset":{"type":"integer","minimum":0,"maximum":2147483647,
                 "description":"where the entry starts, from guide_menus, a link, search or lookup"}},
       "required":["guide","offset"],"additionalProperties":false})json",
     R"json({"type":"object","properties":{
       "lines":{"type":"array","items":{"type":"string"}},
       "links":{"type":"array","items":{"type":"object","properties":{
         "line":{"type":"integer"},"offset":{"type":"integer"}},"required":["line","offset"]}},
       "see_also":{"type":"array","items":{"type":"object","properties":{
         "caption":{"type":"string"},"offset":{"type":"integer"}},"required":["caption","offset"]}},
       "previous":{"type":["integer","null"]},"next":{"type":["integer","null"]}},
       "required":["lines","links","see_also","previous","next"]})json"},
    {"search", "Search the guides' text",
     "Searches every entry of the guides (or of one guide) for a text, as 'lorikeet-cli search' does: one hit "
     "for each matching line, with the guide, the entry's offset, the line's number and its text. 'total' counts "
     "every matching line; at most 'limit' of them are given.",
     R"json({"type":"object","properties":{
       "pattern":{"type":"string","description":"the text searched for"},
       "regex":{"type":"boolean","description":"the pattern is a PCRE2 regular expression (default false)"},
       "case_sensitive":{"type":"boolean","description":"letters match only in the same case (default true)"},
       "whole_words":{"type":"boolean","description":"only whole words match (default false)"},
       "guide":{"type":"string","description":"search only this guide, by its path from list_guides"},
       "limit":{"type":"integer","minimum":1,"maximum":1000,"description":"the most hits given (default 100)"}},
       "required":["pattern"],"additionalProperties":false})json",
     R"json({"type":"object","properties":{
       "total":{"type":"integer"},
       "hits":{"type":"array","items":{"type":"object","properties":{
         "guide":{"type":"string"},"offset":{"type":"integer"},"line":{"type":"integer"},"text":{"type":"string"}},
         "required":["guide","offset","line","text"]}},
       "unreadable":{"type":"array","items":{"type":"object","properties":{
         "path":{"type":"string"},"reason":{"type":"string"}},"required":["path","reason"]}}},
       "required":["total","hits"]})json"},
    {"lookup", "Find entries by name",
     "Finds entries by name across the guides, ranked as the viewer's Go To ranks them: the exact name first, "
     "then names that begin with it, words that begin with it, names that hold it, and names that hold its "
     "letters in order. A name is a menu item's caption or the text of a line that leads to the entry.",
     R"json({"type":"object","properties":{
       "name":{"type":"string","description":"the name looked for, e.g. a function's"},
       "limit":{"type":"integer","minimum":1,"maximum":1000,"description":"the most entries given (default 20)"}},
       "required":["name"],"additionalProperties":false})json",
     R"json({"type":"object","properties":{
       "entries":{"type":"array","items":{"type":"object","properties":{
         "guide":{"type":"string"},"offset":{"type":"integer"},"name":{"type":"string"}},
         "required":["guide","offset","name"]}}},
       "required":["entries"]})json"},
};

std::string JsonTypeName(const McpJson& v) {
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// Why `args` does not fit the tool's input schema, as a sentence; empty when it fits.
std::string CheckArguments(const McpJson& schema, const McpJson& args) {
    const McpJson& properties = schema["properties"];
    for (const auto& [name, value] : args.items()) {
        const auto property = properties.find(name);
        if (property == properties.end()) return "The argument '" + name + "' is not one this tool takes.";
        const std::string& type = (*property)["type"].get_ref<const std::string&>();
        const bool fits = (type == "string" && value.is_string()) || (type == "boolean" && value.is_boolean()) ||
                          (type == "integer" && value.is_number_integer());
        if (!fits) return "The argument '" + name + "' must be " + (type == "integer" ? "an " : "a ") + type +
                          ", not " + JsonTypeName(value) + ".";
        if (type == "integer") {
            const auto low = property->find("minimum");
            const auto high = property->find("maximum");
            const bool below = low != property->end() && (value.is_number_unsigned() ? false : value.get<std::int64_t>() < low->get<std::int64_t>());
            const bool above = high != property->end() && (value.is_number_unsigned() ? value.get<std::uint64_t>() > high->get<std::uint64_t>()
                                                                                      : value.get<std::int64_t>() > high->get<std::int64_t>());
            if (below || above)
                return "The argument '" + name + "' must be a whole number from " + low->dump() + " to " + high->dump() + ".";
        }
    }
    if (const auto required = schema.find("required"); required != schema.end())
        for (const McpJson& name : *required)
            if (!args.contains(name.get_ref<const std::string&>()))
                return "The argument '" + name.get<std::string>() + "' is missing.";
    return {};
}

bool Flag(const McpJson& args, const char* name, bool otherwise) {
    const auto it = args.find(name);
    return it == args.end() ? otherwise : it->get<bool>();
}

std::int64_t Nanoseconds(const struct timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

McpJson Unreadable(const std::string& shown, std::string reason) {
    return McpJson{{"path", DisplayPath(shown)}, {"reason", std::move(reason)}};
}

std::string Title(const GuideFile& guide) { return std::string(TrimBlanks(StoredToUtf8(guide.Title.view()))); }

// A path made absolute and without "." and ".." parts, for comparing where it lies.
fs::path Normal(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) return {};
    return p.lexically_normal();
}

// Whether `path` is `folder` or lies inside it, part by part.
bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break;  // a folder given with a closing "/"
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

struct GuideTools::Kept {
    std::string Path;
    std::int64_t Size = 0, Modified = 0;
    GuideFile Guide;
    // Where entries start in file order, read once at the first offset asked for:
    // an offset from outside may point into the middle of a record.
    bool Walked = false;
    std::vector<std::int32_t> Starts;
    std::int64_t UnreadFrom = INT64_MAX;  // past a damaged record only loading tells

    bool MayStartEntry(std::int32_t offset) {
        if (!Walked) {
            Walked = true;
            EntrySequence sequence;
            if (Guide.FirstEntry > 0 && sequence.Adopt(Guide.DuplicateFile(), Guide.FirstEntry)) {
                while (sequence.Next(INT64_MAX)) Starts.push_back(sequence.Offset());
                if (sequence.Ended() != EntrySequence::End::EndOfFile) UnreadFrom = sequence.EndedAt();
            }
        }
        return std::binary_search(Starts.begin(), Starts.end(), offset) || offset >= UnreadFrom;
    }
};

GuideTools::GuideTools(std::vector<std::string> roots) : roots_(std::move(roots)) {
    if (roots_.empty()) {
        roots_.push_back(".");
        implied_ = true;
    }
    definitions_ = McpJson::array();
    for (const ToolRow& row : Rows) {
        definitions_.push_back({{"name", row.Name},
                                {"title", row.Title},
                                {"description", row.Description},
                                {"inputSchema", McpJson::parse(row.Input)},
                                {"outputSchema", McpJson::parse(row.Output)}});
    }
}

GuideTools::~GuideTools() = default;

std::optional<ToolResult> GuideTools::Call(std::string_view name, const McpJson& arguments) {
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        if (name != Rows[i].Name) continue;
        const std::string fault = CheckArguments(definitions_[i]["inputSchema"], arguments);
        if (!fault.empty()) return ToolResult{{}, fault};
        switch (i) {  // in the order of Rows
            case 0: return ListGuides(arguments);
            case 1: return GuideMenus(arguments);
            case 2: return ReadEntry(arguments);
            case 3: return Search(arguments);
            default: return Lookup(arguments);
        }
    }
    return std::nullopt;
}

std::string GuideTools::ShownPath(const std::string& path) const {
    return implied_ && path.starts_with("./") ? path.substr(2) : path;
}

// The guides in the order the search takes them: the roots in their order, a
// folder's guides in byte order of their paths; each guide once.
std::vector<GuideTools::Listed> GuideTools::Guides(McpJson& unreadable) const {
    std::vector<Listed> guides;
    for (const std::string& root : roots_) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            guides.push_back({root, root});
            continue;
        }
        std::vector<std::string> found;
        GuideFolderWalk walk(root, ScanLimits{});
        while (const GuideFolderFile* file = walk.Next()) {
            if (!walk.Take()) break;
            found.push_back(file->Path);
        }
        std::sort(found.begin(), found.end());
        for (std::string& path : found) guides.push_back({path, ShownPath(path)});
        if (walk.Summary().RootUnreadable) unreadable.push_back(Unreadable(root, "The folder cannot be read."));
        if (walk.Summary().LimitReached)
            unreadable.push_back(Unreadable(root, "The folder tree is too large to walk whole; only part of it was read."));
    }
    std::vector<Listed> once;
    for (Listed& g : guides)
        if (std::none_of(once.begin(), once.end(), [&](const Listed& o) { return o.Open == g.Open; })) once.push_back(std::move(g));
    return once;
}

// A guide named by a tool may be one of the guides given or a guide-named
// file inside one of the folders given, ".." and all made plain first; the
// folder walk follows links inside them, and so does this.
std::optional<std::string> GuideTools::Resolve(const std::string& requested) const {
    if (requested.empty() || requested.find('\0') != std::string::npos) return std::nullopt;
    const fs::path wanted = Normal(requested);
    if (wanted.empty()) return std::nullopt;
    for (const std::string& root : roots_) {
        const fs::path base = Normal(root);
        if (base.empty()) continue;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            if (wanted == base) return root;
            continue;
        }
        if (wanted != base && Inside(wanted, base) && IsGuideFileName(wanted.filename().native())) return requested;
    }
    return std::nullopt;
}

GuideTools::Kept* GuideTools::OpenGuide(const std::string& requested, std::string& error) {
    const std::optional<std::string> path = Resolve(requested);
    if (!path) {
        error = "The guide '" + DisplayPath(requested) +
                "' is not one of the guides this server reads; list_guides names them.";
        return nullptr;
    }
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0) {
        error = "The guide '" + DisplayPath(requested) + "' cannot be opened: " + GuideErrorText(Error::FileNotFound, errno);
        return nullptr;
    }
    const std::int64_t modified = Nanoseconds(st.st_mtim);
    const auto kept = std::find_if(open_.begin(), open_.end(), [&](const auto& k) { return k->Path == *path; });
    if (kept != open_.end()) {
        std::unique_ptr<Kept> k = std::move(*kept);
        open_.erase(kept);
        // A guide changed since it was opened is opened again, so no answer mixes two versions.
        if (k->Size == st.st_size && k->Modified == modified) {
            open_.push_back(std::move(k));
            return open_.back().get();
        }
    }
    auto k = std::make_unique<Kept>();
    k->Path = *path;
    k->Size = st.st_size;
    k->Modified = modified;
    k->Guide.Prepare();
    ErrorCode code = Error::None;
    k->Guide.Open(*path, code);
    if (code != Error::None) {
        error = "The guide '" + DisplayPath(requested) + "' cannot be opened: " + GuideErrorText(code, k->Guide.OpenErrno);
        return nullptr;
    }
    if (open_.size() >= KeptOpen) open_.erase(open_.begin());
    open_.push_back(std::move(k));
    return open_.back().get();
}

std::int64_t GuideTools::EntryCount(const std::string& path, std::int64_t size, std::int64_t modified) {
    const auto it = entryCounts_.find(path);
    if (it != entryCounts_.end() && it->second.Size == size && it->second.Modified == modified) return it->second.Entries;
    return -1;
}

ToolResult GuideTools::ListGuides(const McpJson&) {
    McpJson unreadable = McpJson::array();
    McpJson guides = McpJson::array();
    GuideFile guide;
    guide.Prepare();
    EntrySequence sequence;
    for (const Listed& listed : Guides(unreadable)) {
        ErrorCode code = Error::None;
        guide.Open(listed.Open, code);
        if (code != Error::None) {
            unreadable.push_back(Unreadable(listed.Shown, GuideErrorText(code, guide.OpenErrno)));
            continue;
        }
        // Counting the entries reads the whole file: kept while the file is unchanged.
        struct stat st {};
        const bool stated = ::stat(listed.Open.c_str(), &st) == 0;
        std::int64_t entries = stated ? EntryCount(listed.Open, st.st_size, Nanoseconds(st.st_mtim)) : -1;
        if (entries < 0) {
            entries = 0;
            if (sequence.Open(listed.Open, guide.FirstEntry))
                while (sequence.Next(INT64_MAX)) ++entries;
            sequence.Close();
            if (stated) entryCounts_[listed.Open] = {st.st_size, Nanoseconds(st.st_mtim), entries};
        }
        guides.push_back({{"path", DisplayPath(listed.Shown)},
                          {"title", Title(guide)},
                          {"size", guide.FileSize},
                          {"entries", entries}});
    }
    McpJson value{{"guides", std::move(guides)}};
    if (!unreadable.empty()) value["unreadable"] = std::move(unreadable);
    return {std::move(value), {}};
}

ToolResult GuideTools::GuideMenus(const McpJson& args) {
    std::string error;
    Kept* kept = OpenGuide(args["guide"].get<std::string>(), error);
    if (!kept) return {{}, error};
    const GuideFile* guide = &kept->Guide;
    McpJson menus = McpJson::array();
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide->Menu(k);
        if (!menu.IsPresent()) continue;
        McpJson items = McpJson::array();
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j))
                items.push_back({{"caption", StoredToUtf8(menu.Slot(j).Caption.view())}, {"offset", menu.Slot(j).Offset}});
        menus.push_back({{"title", StoredToUtf8(menu.Slot(0).Caption.view())}, {"items", std::move(items)}});
    }
    return {McpJson{{"menus", std::move(menus)}}, {}};
}

ToolResult GuideTools::ReadEntry(const McpJson& args) {
    const std::string requested = args["guide"].get<std::string>();
    std::string error;
    Kept* kept = OpenGuide(requested, error);
    if (!kept) return {{}, error};
    GuideFile* guide = &kept->Guide;
    const auto offset = static_cast<std::int32_t>(args["offset"].get<std::int64_t>());
    if (!kept->MayStartEntry(offset) || !guide->GoToEntry(offset))
        return {{}, "No entry starts at offset " + std::to_string(offset) + " of '" + DisplayPath(requested) +
                        "'; guide_menus gives the offsets of its menus' entries."};
    McpJson lines = McpJson::array();
    for (std::string& line : EntryLineTexts(*guide, LineTextMode::Plain)) lines.push_back(std::move(line));
    McpJson links = McpJson::array();
    for (int i = 1; i <= guide->LineCount; ++i)
        if (guide->Entry().LineTarget(i) > 0) links.push_back({{"line", i}, {"offset", guide->Entry().LineTarget(i)}});
    McpJson seeAlso = McpJson::array();
    // A slot is filled when its caption was read: every read caption holds at least its zero.
    for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide->SeeAlso(i).Caption.empty(); ++i)
        seeAlso.push_back({{"caption", StoredToUtf8(guide->SeeAlso(i).Caption.view())}, {"offset", guide->SeeAlso(i).Offset}});
    const auto link = [](std::int32_t to) { return to > 0 ? McpJson(to) : McpJson(nullptr); };
    return {McpJson{{"lines", std::move(lines)},
                    {"links", std::move(links)},
                    {"see_also", std::move(seeAlso)},
                    {"previous", link(guide->PreviousLink)},
                    {"next", link(guide->NextLink)}},
            {}};
}

ToolResult GuideTools::Search(const McpJson& args) {
    MatchOptions options;
    options.RegularExpression = Flag(args, "regex", false);
    options.CaseSensitive = Flag(args, "case_sensitive", true);
    options.WholeWords = Flag(args, "whole_words", false);
    const std::size_t limit = args.contains("limit") ? args["limit"].get<std::size_t>() : 100;
    MatchError fault;
    std::optional<TextMatcher> matcher = TextMatcher::Compile(args["pattern"].get<std::string>(), options, fault);
    if (!matcher) return {{}, fault.Message};

    McpJson unreadable = McpJson::array();
    std::vector<Listed> guides;
    if (args.contains("guide")) {
        const std::string requested = args["guide"].get<std::string>();
        std::string error;
        const Kept* kept = OpenGuide(requested, error);
        if (!kept) return {{}, error};
        guides.push_back({kept->Path, requested});
    } else {
        guides = Guides(unreadable);
    }

    const Utf8LineDecoder decoder;
    const std::optional<LiteralFilter> filter = LiteralFilter::For(*matcher, decoder.Page());
    GuideScan scan;
    McpJson hits = McpJson::array();
    std::int64_t total = 0;
    for (const Listed& g : guides) {
        const std::string shown = DisplayPath(g.Shown);
        const GuideScanResult result = scan.Run(g.Open, *matcher, filter ? &*filter : nullptr, decoder, [&](const ScannedEntry& entry) {
            int last = 0;
            // One hit a matching line, as the search prints them.
            for (const LineHit& hit : entry.Hits) {
                if (hit.Line == last) continue;
                last = hit.Line;
                ++total;
                if (hits.size() < limit)
                    hits.push_back({{"guide", shown}, {"offset", entry.Offset}, {"line", hit.Line}, {"text", entry.Text.LineText(hit.Line)}});
            }
        });
        if (result.TooComplex) return {{}, std::string(TextMatcher::TooComplexMessage)};
        if (result.Error != Error::None) {
            std::string reason = GuideErrorText(result.Error, result.SystemError);
            if (result.DamagedAt > 0) reason += " (at offset " + std::to_string(result.DamagedAt) + ")";
            unreadable.push_back(Unreadable(g.Shown, std::move(reason)));
        }
    }
    McpJson value{{"total", total}, {"hits", std::move(hits)}};
    if (!unreadable.empty()) value["unreadable"] = std::move(unreadable);
    return {std::move(value), {}};
}

ToolResult GuideTools::Lookup(const McpJson& args) {
    const std::size_t limit = args.contains("limit") ? args["limit"].get<std::size_t>() : 20;
    const IndexBuildResult built = BuildNames(roots_, &names_);
    names_.ForgetUnused();
    const NameIndex index = MakeNameIndex(built);
    McpJson entries = McpJson::array();
    for (const NameHit& hit : index.Rank(args["name"].get<std::string>(), limit)) {
        entries.push_back({{"guide", DisplayPath(ShownPath(index.GuideAt(hit.Guide).Path))},
                           {"offset", index.Offset(hit.Name)},
                           {"name", index.Text(hit.Name)}});
    }
    return {McpJson{{"entries", std::move(entries)}}, {}};
}

}  // namespace lorikeet
