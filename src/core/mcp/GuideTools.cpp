/*
 * Answers the tools by which an MCP client reads guides. A table holds each tool's texts and
 * schemas; the constructor parses it into the definitions sent to clients, and Call checks a
 * request against the same parsed schema before it picks the handler by the row's position. The
 * handlers reach guides through the shelf by name and return either JSON or a sentence saying what
 * went wrong. Entry starts and entry counts are kept between calls and changed without a lock, so
 * calls have to come one at a time. Search starts threads of its own, but joins them before it
 * builds its answer.
 */
#include "mcp/GuideTools.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <system_error>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "index/GuideNames.h"
#include "index/NameIndex.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "text/CodePage.h"
#include "text/LineText.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {

namespace {

// The schemas are the one statement of each tool's arguments: the arguments
// are checked against them before a tool runs.
struct ToolRow {
    const char* Name;
    const char* Title;
    const char* Description;
    // JSON text, parsed once by the constructor. CheckArguments needs a "properties" member in it,
    // even an empty one, and understands the property types string, boolean and integer.
    const char* Input;
    const char* Output;
};

// 'unreadable' and 'incomplete' are left out of "required" because ListGuides adds them only when
// it has something to report.
constexpr const char* GuidesOutput = R"json({"type":"object","properties":{
  "guides":{"type":"array","items":{"type":"object","properties":{
    "path":{"type":"string"},"title":{"type":"string"},"size":{"type":"integer"},"entries":{"type":"integer"}},
    "required":["path","title","size","entries"]}},
  "unreadable":{"type":"array","items":{"type":"object","properties":{
    "path":{"type":"string"},"reason":{"type":"string"}},"required":["path","reason"]}},
  "incomplete":{"type":"boolean"}},
  "required":["guides"]})json";

// The order is part of the code: Call uses a row's index both to find its parsed schema and to
// choose the handler. A row moved or inserted here needs the same change in that switch, where an
// index past 3 goes to Lookup.
const ToolRow Rows[] = {
    {"list_guides", "List the guides",
     "Lists the Norton Guides databases this server reads: each guide's path (relative to the folder it was "
     "found in; the name the other tools take), its title, its size in bytes and its number of entries. Guides "
     "that cannot be read are listed under 'unreadable' with the reason; 'incomplete' is true when a folder "
     "tree was too large to walk whole.",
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
         "path":{"type":"string"},"reason":{"type":"string"}},"required":["path","reason"]}},
       "incomplete":{"type":"boolean"}},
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

// The article is part of the name so that it fits the end of a sentence: "must be a boolean, not a
// string". A fraction such as 2.5 is reported as "a number".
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
    // On a const value operator[] may only be used with a key that exists, which is why a tool
    // without arguments still states empty properties.
    const McpJson& properties = schema["properties"];
    for (const auto& [name, value] : args.items()) {
        const auto property = properties.find(name);
        // This is where "additionalProperties": false takes effect. For list_guides, whose
        // properties are empty, the first argument of whatever name ends here.
        if (property == properties.end()) return "The argument '" + name + "' is not one this tool takes.";
        // get_ref throws when "type" is not a single string, so a list of types, as the output
        // schemas use for 'previous' and 'next', cannot be used for an argument.
        const std::string& type = (*property)["type"].get_ref<const std::string&>();
        // is_number_integer holds for signed and unsigned values but not for floating ones, so 3
        // fits an integer and 3.0 does not. A schema type other than these three fits no value.
        const bool fits = (type == "string" && value.is_string()) || (type == "boolean" && value.is_boolean()) ||
                          (type == "integer" && value.is_number_integer());
        if (!fits) return "The argument '" + name + "' must be " + (type == "integer" ? "an " : "a ") + type +
                          ", not " + JsonTypeName(value) + ".";
        if (type == "integer") {
            const auto low = property->find("minimum");
            const auto high = property->find("maximum");
            const bool below = low != property->end() && (value.is_number_unsigned() ? false : value.get<std::int64_t>() < low->get<std::int64_t>());
            // An unsigned value is compared as unsigned. Read as a signed number,
            // 18446744073709551615 would become -1 and pass under a maximum of 2147483647.
            const bool above = high != property->end() && (value.is_number_unsigned() ? value.get<std::uint64_t>() > high->get<std::uint64_t>()
                                                                                      : value.get<std::int64_t>() > high->get<std::int64_t>());
            // The sentence prints both bounds, so an integer property that states one of them has
            // to state the other too.
            if (below || above)
                return "The argument '" + name + "' must be a whole number from " + low->dump() + " to " + high->dump() + ".";
        }
    }
    // Looked up with find because list_guides has no "required". Missing arguments are reported
    // last, after unknown names and wrong types.
    if (const auto required = schema.find("required"); required != schema.end())
        for (const McpJson& name : *required)
            if (!args.contains(name.get_ref<const std::string&>()))
                return "The argument '" + name.get<std::string>() + "' is missing.";
    return {};
}

// get<bool> throws on another type; CheckArguments has already refused such a value. `otherwise`
// has to agree with the default that the tool's schema tells the client.
bool Flag(const McpJson& args, const char* name, bool otherwise) {
    const auto it = args.find(name);
    return it == args.end() ? otherwise : it->get<bool>();
}

// Takes the name as the shelf or the roots hold it and makes it displayable here, so callers pass
// it unconverted.
McpJson Unreadable(const std::string& shown, std::string reason) {
    return McpJson{{"path", DisplayPath(shown)}, {"reason", std::move(reason)}};
}

// A stored title as text, blanks cut at the end as the names index keeps it.
std::string Title(std::string_view stored) { return std::string(TrimBlanks(StoredToUtf8(stored))); }

// The tail of a sentence that OpenGuide begins; its first character closes the quote opened before
// the guide's name.
constexpr const char* Outside = "' is not one of the guides this server reads; list_guides names them.";

}  // namespace

// Where entries start in one version of a guide, in file order, read at the
// first offset asked for: an offset from outside may point into the middle
// of a record, where bytes can read as an entry's head.
struct GuideTools::Starts {
    // Held as an owner, not only for reading: while this lives, no newly opened guide can have the
    // same address, so comparing pointers tells reliably whether the guide was opened again.
    std::shared_ptr<const ShelfGuide> Guide;
    // The binary search in MayStartEntry depends on these being ascending, as the walk through the
    // file adds them.
    std::vector<std::int32_t> Offsets;
    // The starting value lies above any 32-bit offset, so after a walk that reached the end of the
    // file only the listed offsets are accepted.
    std::int64_t UnreadFrom = INT64_MAX;  // past a damaged record only loading tells
};

// shelf_ is built from roots_, not from the parameter, which may have been moved from by then.
// This works because roots_ is declared before shelf_ in the class and so is initialized first.
GuideTools::GuideTools(std::vector<std::string> roots)
    : roots_(roots.empty() ? std::vector<std::string>{"."} : std::move(roots)), shelf_(roots_) {
    // One definition is added for each row in the same order, which keeps definitions_[i] and
    // Rows[i] about the same tool. parse throws on malformed text, so a broken schema shows when
    // the object is built and not at a client's first call.
    definitions_ = McpJson::array();
    for (const ToolRow& row : Rows) {
        definitions_.push_back({{"name", row.Name},
                                {"title", row.Title},
                                {"description", row.Description},
                                {"inputSchema", McpJson::parse(row.Input)},
                                {"outputSchema", McpJson::parse(row.Output)}});
    }
}

// Defined here because destroying the vector of unique_ptr<Starts> needs the full type, which the
// header only declares.
GuideTools::~GuideTools() = default;

std::optional<ToolResult> GuideTools::Call(std::string_view name, const McpJson& arguments) {
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        if (name != Rows[i].Name) continue;
        // The handlers rely on this check: they read required arguments with operator[] and
        // convert values without testing them again.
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
    // An unknown name is kept apart from a tool that failed: the server answers this one as a
    // JSON-RPC error and a failure as a tool result marked isError.
    return std::nullopt;
}

// The shelf's guides in the order of their names; those that cannot be read
// go to `unreadable`, and `incomplete` says whether a walk was cut short.
std::vector<GuideTools::Listed> GuideTools::Guides(McpJson& unreadable, bool& incomplete) const {
    const ShelfList list = shelf_.List();
    std::vector<Listed> guides;
    for (const ShelfEntry& entry : list.Guides) {
        if (entry.Listing.Error != Error::None) {
            unreadable.push_back(Unreadable(entry.Name, ErrorText(entry.Listing.Error)));
        } else {
            guides.push_back({entry.Name, entry.Listing});
        }
    }
    // The roots are tested on their own, apart from the listed guides, so a mistyped folder is
    // named to the client instead of merely adding no guides.
    for (const std::string& root : roots_) {
        struct stat st {};
        // errno goes into the text as the system's reason, so no other call may come between the
        // failed stat and its use.
        if (::stat(root.c_str(), &st) != 0) unreadable.push_back(Unreadable(root, GuideErrorText(Error::FileNotFound, errno)));
    }
    incomplete = list.LimitReached;
    return guides;
}

// A name that is not UTF-8 reaches the client as DisplayPath shows it
// ("caf\xE9.ng"); given back so, it stands for the guide listed under it.
std::string GuideTools::ShelfName(const std::string& name) const {
    // Most names end here without the cost of listing the shelf. Resolve is asked first so that a
    // guide whose real name contains a backslash wins over one that is merely displayed that way.
    if (name.find('\\') == std::string::npos || shelf_.Resolve(name)) return name;
    for (const ShelfEntry& entry : shelf_.List().Guides)
        if (entry.Name != name && DisplayPath(entry.Name) == name) return entry.Name;
    // A name without a match goes back unchanged; OpenGuide then gets no guide for it and words
    // the refusal.
    return name;
}

std::shared_ptr<const ShelfGuide> GuideTools::OpenGuide(const std::string& name, std::string& error) const {
    std::shared_ptr<const ShelfGuide> guide = shelf_.Open(ShelfName(name));
    if (!guide) {
        error = "The guide '" + DisplayPath(name) + Outside;
    } else if (guide->OpenError() != Error::None) {
        error = "The guide '" + DisplayPath(name) + "' cannot be read: " + ErrorText(guide->OpenError());
        // Callers test only the pointer, so a guide that has an open error must not be returned.
        // The error is read before the guide is let go.
        guide.reset();
    }
    return guide;
}

// Tells whether `offset` may be handed to GoToEntry; true is no promise that an entry can be
// loaded there. The first question about a guide walks all its entries, later ones use the kept
// list.
bool GuideTools::MayStartEntry(const std::shared_ptr<const ShelfGuide>& guide, GuideFile& reader, std::int32_t offset) {
    auto it = std::find_if(starts_.begin(), starts_.end(), [&](const auto& s) { return s->Guide->Name() == guide->Name(); });
    std::unique_ptr<Starts> starts;
    if (it != starts_.end()) {
        // The record is taken out of the list and put back at its end below, which keeps the list
        // in order of use.
        starts = std::move(*it);
        starts_.erase(it);
    }
    // A guide opened again since (its file changed) is walked again.
    if (!starts || starts->Guide != guide) {
        starts = std::make_unique<Starts>();
        starts->Guide = guide;
        EntrySequence sequence;
        // Without a first entry there is no walk: the list stays empty, UnreadFrom keeps its high
        // value, and each offset is refused.
        if (reader.FirstEntry > 0 && sequence.Adopt(reader.DuplicateFile(), reader.FirstEntry)) {
            while (sequence.Next(INT64_MAX)) starts->Offsets.push_back(sequence.Offset());
            if (sequence.Ended() != EntrySequence::End::EndOfFile) starts->UnreadFrom = sequence.EndedAt();
        }
    }
    // Suppose the walk found entries at 300 and 900 and stopped at 1500 on damage: 900 is
    // accepted, 1000 refused, and 1600 accepted so that loading can decide. The answer is worked
    // out before the record is moved away.
    const bool may = std::binary_search(starts->Offsets.begin(), starts->Offsets.end(), offset) || offset >= starts->UnreadFrom;
    // The record in use is not in the list at this point. With 32 others kept, the front one,
    // unused for longest, makes room, so the list never grows past KeptStarts.
    if (starts_.size() >= KeptStarts) starts_.erase(starts_.begin());
    starts_.push_back(std::move(starts));
    return may;
}

// Counting the entries reads the whole file: kept while the file is unchanged.
std::int64_t GuideTools::EntryCount(const std::string& name, const GuideListing& listing) {
    const auto it = entryCounts_.find(name);
    if (it != entryCounts_.end() && it->second.Size == listing.Size && it->second.Modified == listing.Modified)
        return it->second.Entries;
    // Counts the entries the walk reaches, so the number covers a damaged guide only up to the
    // place where Next gives up. It stays 0 for a guide that has no first entry.
    std::int64_t entries = 0;
    if (const std::shared_ptr<const ShelfGuide> guide = shelf_.Open(name); guide && guide->OpenError() == Error::None) {
        ShelfGuide::Reader reader = guide->Borrow();
        EntrySequence sequence;
        if (reader && reader->FirstEntry > 0 && sequence.Adopt(reader->DuplicateFile(), reader->FirstEntry))
            while (sequence.Next(INT64_MAX)) ++entries;
    }
    // The size and time stored are those of the listing, even if the file has changed since. The
    // next listing then shows other values and the guide is counted again.
    entryCounts_[name] = {listing.Size, listing.Modified, entries};
    return entries;
}

ToolResult GuideTools::ListGuides(const McpJson&) {
    McpJson unreadable = McpJson::array();
    McpJson guides = McpJson::array();
    bool incomplete = false;
    // Guides runs to its end before the first pass of the loop, so `unreadable` and `incomplete`
    // are settled by the time the answer is put together.
    for (const Listed& g : Guides(unreadable, incomplete))
        guides.push_back({{"path", DisplayPath(g.Name)},
                          {"title", Title(g.Listing.Title)},
                          {"size", g.Listing.Size},
                          {"entries", EntryCount(g.Name, g.Listing)}});
    McpJson answer{{"guides", std::move(guides)}};
    if (!unreadable.empty()) answer["unreadable"] = std::move(unreadable);
    if (incomplete) answer["incomplete"] = true;
    return {std::move(answer), {}};
}

ToolResult GuideTools::GuideMenus(const McpJson& args) {
    std::string error;
    const std::shared_ptr<const ShelfGuide> shelved = OpenGuide(args["guide"].get<std::string>(), error);
    if (!shelved) return {{}, error};
    const GuideFile& guide = shelved->Header();
    McpJson menus = McpJson::array();
    // Menus and items are both numbered from 1. Absent ones are skipped instead of ending the
    // loop, so a gap hides nothing after it; a menu without items is still given, with an empty
    // list.
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        McpJson items = McpJson::array();
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j))
                items.push_back({{"caption", StoredToUtf8(menu.Slot(j).Caption.view())}, {"offset", menu.Slot(j).Offset}});
        // Slot 0 of a menu holds its own title, which is why the items above start at slot 1.
        menus.push_back({{"title", StoredToUtf8(menu.Slot(0).Caption.view())}, {"items", std::move(items)}});
    }
    return {McpJson{{"menus", std::move(menus)}}, {}};
}

ToolResult GuideTools::ReadEntry(const McpJson& args) {
    const std::string name = args["guide"].get<std::string>();
    std::string error;
    const std::shared_ptr<const ShelfGuide> shelved = OpenGuide(name, error);
    if (!shelved) return {{}, error};
    ShelfGuide::Reader reader = shelved->Borrow();
    // An opened guide can still have no reader to lend, so this is tested separately from
    // OpenGuide.
    if (!reader) return {{}, "The guide '" + DisplayPath(name) + "' cannot be read now."};
    GuideFile& guide = *reader;
    // The cast loses nothing: the schema limits the offset to 0 through 2147483647, the largest
    // 32-bit signed value.
    const auto offset = static_cast<std::int32_t>(args["offset"].get<std::int64_t>());
    // The order matters: GoToEntry runs only for an offset that passed the check, and it places
    // the reader on the entry from which everything below is read.
    if (!MayStartEntry(shelved, guide, offset) || !guide.GoToEntry(offset))
        return {{}, "No entry starts at offset " + std::to_string(offset) + " of '" + DisplayPath(name) +
                        "'; guide_menus gives the offsets of its menus' entries."};
    McpJson lines = McpJson::array();
    for (std::string& line : EntryLineTexts(guide, LineTextMode::Plain)) lines.push_back(std::move(line));
    McpJson links = McpJson::array();
    for (int i = 1; i <= guide.LineCount; ++i)
        if (guide.Entry().LineTarget(i) > 0) links.push_back({{"line", i}, {"offset", guide.Entry().LineTarget(i)}});
    McpJson seeAlso = McpJson::array();
    // A slot is filled when its caption was read: every read caption holds at least its zero.
    for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide.SeeAlso(i).Caption.empty(); ++i)
        seeAlso.push_back({{"caption", StoredToUtf8(guide.SeeAlso(i).Caption.view())}, {"offset", guide.SeeAlso(i).Offset}});
    // A stored link of 0 or below means there is no neighbour and becomes null, which the output
    // schema allows for these two fields.
    const auto link = [](std::int32_t to) { return to > 0 ? McpJson(to) : McpJson(nullptr); };
    return {McpJson{{"lines", std::move(lines)},
                    {"links", std::move(links)},
                    {"see_also", std::move(seeAlso)},
                    {"previous", link(guide.PreviousLink)},
                    {"next", link(guide.NextLink)}},
            {}};
}

ToolResult GuideTools::Search(const McpJson& args) {
    MatchOptions options;
    options.RegularExpression = Flag(args, "regex", false);
    options.CaseSensitive = Flag(args, "case_sensitive", true);
    options.WholeWords = Flag(args, "whole_words", false);
    // The 100 is also written in the schema's description of 'limit'; the two have to change
    // together.
    const std::size_t limit = args.contains("limit") ? args["limit"].get<std::size_t>() : 100;
    MatchError fault;
    // Compiled before any guide is opened, so a faulty pattern is answered without reading files.
    std::optional<TextMatcher> matcher = TextMatcher::Compile(args["pattern"].get<std::string>(), options, fault);
    if (!matcher) return {{}, fault.Message};

    McpJson unreadable = McpJson::array();
    bool incomplete = false;
    std::vector<Listed> guides;
    if (args.contains("guide")) {
        const std::string name = args["guide"].get<std::string>();
        std::string error;
        const std::shared_ptr<const ShelfGuide> shelved = OpenGuide(name, error);
        if (!shelved) return {{}, error};
        GuideListing listing;
        // The path is all the scan needs from the listing. The size is not filled in, which does
        // not matter for the thread count: one guide means one thread.
        listing.Path = shelved->Path();
        guides.push_back({name, std::move(listing)});
    } else {
        guides = Guides(unreadable, incomplete);
    }

    // What one guide gave: its first `limit` hits, how many there were, why it could not be read whole.
    struct Found {
        struct Hit {
            std::int32_t Offset = 0;
            int Line = 0;
            std::string Text;
        };
        std::vector<Hit> Hits;
        std::int64_t Total = 0;
        std::string Unreadable;
        bool TooComplex = false;
    };
    // One slot for each guide, made before the threads start and not resized after. Each worker
    // writes only the slots of guides it took, so no lock is needed, and the answer keeps the
    // guides' order whichever thread finishes first.
    std::vector<Found> found(guides.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // Each worker its own matcher, filter and buffers; the guides are taken in turn.
        const Utf8LineDecoder decoder;
        TextMatcher own(*matcher);
        const std::optional<LiteralFilter> filter = LiteralFilter::For(own, decoder.Page());
        GuideScan scan;
        // next++ hands out each index once. With three guides and two workers, they take 0 and 1,
        // the first to finish takes 2, and the following draws of 3 and 4 end both loops.
        for (std::size_t i = next++; i < guides.size(); i = next++) {
            Found& f = found[i];
            const GuideScanResult result = scan.Run(guides[i].Listing.Path, own, filter ? &*filter : nullptr, decoder,
                                                    [&](const ScannedEntry& entry) {
                int last = 0;
                // One hit a matching line, as the search prints them.
                for (const LineHit& hit : entry.Hits) {
                    if (hit.Line == last) continue;
                    last = hit.Line;
                    ++f.Total;
                    // Each guide keeps up to the whole limit, since it is not known yet how many
                    // the guides before it will give; the merge below cuts the sum. Counting goes
                    // on past the limit.
                    if (f.Hits.size() < limit) f.Hits.push_back({entry.Offset, hit.Line, std::string(entry.Text.LineText(hit.Line))});
                }
            });
            f.TooComplex = result.TooComplex;
            // Hits found before the error stay in the slot, so a guide can appear both among the
            // hits and under 'unreadable'.
            if (result.Error != Error::None) {
                f.Unreadable = GuideErrorText(result.Error, result.SystemError);
                if (result.DamagedAt > 0) f.Unreadable += " (at offset " + std::to_string(result.DamagedAt) + ")";
            }
        }
    };
    // A thread for each MB of guides, as the cli's search starts them, no more than the processors (8 at most).
    std::uint64_t bytes = 0;
    for (const Listed& g : guides) bytes += g.Listing.Size;
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1.
    const std::size_t most = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    // 3.5 MB gives 3 + 1 = 4 threads, but with three guides only 3 are used. The inner max keeps
    // the upper bound at 1 when there are no guides, because clamp needs a range that is not
    // reversed.
    const std::size_t threads = std::clamp<std::size_t>((bytes >> 20) + 1, 1, std::min(most, std::max<std::size_t>(guides.size(), 1)));
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does a share of the work itself.
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // `found` may be read only after this, and the workers refer to local variables of this call,
    // so they must have ended before it returns.
    for (std::thread& t : pool) t.join();

    McpJson hits = McpJson::array();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const Found& f = found[i];
        // One guide on which the matching became too complex turns the whole search into an error;
        // hits from the others are not given.
        if (f.TooComplex) return {{}, std::string(TextMatcher::TooComplexMessage)};
        total += f.Total;
        const std::string shown = DisplayPath(guides[i].Name);
        for (const Found::Hit& hit : f.Hits) {
            // Leaves only the loop over this guide's hits; later guides still add to the total and
            // to 'unreadable'. With a limit of 100, guides with 80 and 50 matching lines give 80 +
            // 20 hits and a total of 130.
            if (hits.size() >= limit) break;
            hits.push_back({{"guide", shown}, {"offset", hit.Offset}, {"line", hit.Line}, {"text", hit.Text}});
        }
        if (!f.Unreadable.empty()) unreadable.push_back(Unreadable(guides[i].Name, f.Unreadable));
    }
    McpJson answer{{"total", total}, {"hits", std::move(hits)}};
    if (!unreadable.empty()) answer["unreadable"] = std::move(unreadable);
    if (incomplete) answer["incomplete"] = true;
    return {std::move(answer), {}};
}

ToolResult GuideTools::Lookup(const McpJson& args) {
    const std::size_t limit = args.contains("limit") ? args["limit"].get<std::size_t>() : 20;
    // Needed for the call of Guides only; this tool's output schema has no fields for them.
    McpJson unreadable = McpJson::array();
    bool incomplete = false;
    // The shelf keeps each guide's names while its file is unchanged.
    std::vector<std::shared_ptr<const ShelfGuide>> opened;
    // Declared after `opened` and so destroyed before it. Nothing reads `opened`: it holds the
    // guides, and with them the names handed to the index, until the answer is built.
    NameIndex index;
    for (const Listed& g : Guides(unreadable, incomplete)) {
        std::shared_ptr<const ShelfGuide> guide = shelf_.Open(g.Name);
        // A guide that was readable when listed may have changed or gone by now; it is skipped
        // without failing the lookup.
        if (!guide || guide->OpenError() != Error::None) continue;
        // A damaged guide is left out, as the lookup of the cli leaves it out.
        const GuideNames& names = guide->Names();
        if (names.Error == Error::None && !names.Names.empty()) index.Add(g.Name, names);
        opened.push_back(std::move(guide));
    }
    // Comes after the last Add and before Rank, once the set of names is complete.
    index.Finish();
    McpJson entries = McpJson::array();
    // The entries keep the order in which Rank returns them, and the limit is applied there, not
    // in this loop.
    for (const NameHit& hit : index.Rank(args["name"].get<std::string>(), limit)) {
        entries.push_back({{"guide", DisplayPath(index.GuideAt(hit.Guide).Path)},
                           {"offset", index.Offset(hit.Name)},
                           {"name", index.Text(hit.Name)}});
    }
    return {McpJson{{"entries", std::move(entries)}}, {}};
}

}  // namespace lorikeet
