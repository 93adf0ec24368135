/*
 * Checks the guide tools by calling them by name with JSON arguments and comparing their answers,
 * mostly with what the command line prints for the same question. The fixture writes a small
 * folder of good, damaged and foreign files; Run makes a call and Value also demands that it
 * reports no error. Guides are named relative to the folder served, so the paths the command line
 * prints are shortened before they are compared. Other tests cover which names are accepted, how
 * wrong arguments are reported, and that a guide rewritten on disk is noticed by the same tools
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "CliRun.h"
#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "mcp/GuideTools.h"

namespace lorikeet {
namespace {

using test::Cli;
using test::GuideBuilder;
using test::Target;
using test::TempDir;

// A folder of two guides (one in a subfolder), a damaged one and files that are no guides.
class GuideToolsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the tools are given a folder that is still
    // empty. The tests can find the guides only because the folder is looked through later, when a
    // tool is called.
    GuideToolsTest() {
        const test::GuideBuilder sample = test::SampleGuide();
        sample.WriteTo(dir / "sample.ng");
        std::filesystem::create_directories(dir / "sub");
        GuideBuilder other;
        other.Title("Other Guide");
        other.Menu("Functions", {{"malloc()", Target::To(1)}, {"free()", Target::To(2)}});
        // The wording is counted on below: "memory" in small letters stands in one line here and
        // in one line of the next entry, while "Memory is kept" is a hit only when case is
        // ignored.
        other.LongEntry({"malloc() takes memory", "see free() to give it back", "Memory is kept"});
        other.LongEntry({"free() gives memory back"});
        other.WriteTo(dir / "sub" / "other.NG");
        const test::Bytes bytes = sample.Build();
        test::WriteBytes(dir / "bad.ng", test::Bytes(bytes.begin(), bytes.begin() + 100));  // its header cut short
        // Unlike bad.ng, which is reported as unreadable, this file does not appear in the list at
        // all.
        test::WriteAll(dir / "junk.ng", "no guide at all");  // left out
        // Holds a word the searches look for, so reading files of other kinds would show up as an
        // extra hit.
        test::WriteAll(dir / "notes.txt", "memory");
    }

    // A tool name that is not known gives no result at all. The check records that, and value_or
    // lets the test go on with an empty result instead of reading an empty optional.
    ToolResult Run(const std::string& tool, const McpJson& args) {
        const std::optional<ToolResult> r = tools.Call(tool, args);
        EXPECT_TRUE(r.has_value()) << tool;
        return r.value_or(ToolResult{});
    }
    McpJson Value(const std::string& tool, const McpJson& args) {
        const ToolResult r = Run(tool, args);
        EXPECT_EQ(r.Error, "") << tool << " " << args.dump();
        return r.Value;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A path the cli printed as the tools name its guide: relative to the folder.
    std::string Named(const std::string& path) const { return path.substr(dir.path().string().size() + 1); }

    // Must stay declared before tools, whose initialiser uses its path; members are built in the
    // order they are declared.
    TempDir dir;
    GuideTools tools{{dir.path().string()}};
};

// The JSON Lines the cli printed, each line parsed.
std::vector<McpJson> JsonLines(const std::string& out) {
    std::vector<McpJson> lines;
    std::istringstream in(out);
    // Output without any lines gives an empty list, so callers that compare two results also check
    // that something was found.
    for (std::string line; std::getline(in, line);) lines.push_back(McpJson::parse(line));
    return lines;
}

TEST_F(GuideToolsTest, ListGuidesNamesEachGuideWithItsTitleSizeAndEntries) {
    const McpJson v = Value("list_guides", McpJson::object());
    ASSERT_EQ(v["guides"].size(), 2u);
    EXPECT_EQ(v["guides"][0]["path"], "sample.ng");
    EXPECT_EQ(v["guides"][0]["title"], "Lorikeet Sample Guide");
    EXPECT_EQ(v["guides"][0]["size"], std::filesystem::file_size(dir / "sample.ng"));
    EXPECT_EQ(v["guides"][0]["entries"], 5);
    EXPECT_EQ(v["guides"][1]["path"], "sub/other.NG");
    // Menus are not counted: this guide has one menu and two entries.
    EXPECT_EQ(v["guides"][1]["entries"], 2);
    ASSERT_EQ(v["unreadable"].size(), 1u);
    EXPECT_EQ(v["unreadable"][0]["path"], "bad.ng");
    EXPECT_FALSE(v["unreadable"][0]["reason"].get<std::string>().empty());
}

TEST_F(GuideToolsTest, MenusAndEntriesReadAsShowPrintsThem) {
    const McpJson menus = Value("guide_menus", {{"guide", "sample.ng"}})["menus"];
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1]["title"], "Reference");
    EXPECT_EQ(menus[1]["items"][0]["caption"], "Keys");
    // Every entry a menu leads to, and every entry its lines lead to, as show --plain prints it.
    std::vector<std::int64_t> offsets;
    for (const McpJson& menu : menus)
        for (const McpJson& item : menu["items"]) offsets.push_back(item["offset"]);
    // The list grows while it is walked, so it is gone through by index; push_back would
    // invalidate iterators. The bound of 20 ends the walk if links keep yielding new offsets.
    for (std::size_t i = 0; i < offsets.size() && i < 20; ++i) {
        const std::string at = std::to_string(offsets[i]);
        const McpJson entry = Value("read_entry", {{"guide", "sample.ng"}, {"offset", offsets[i]}});
        std::string printed;
        // The tool gives lines without their ends, while the command prints each with a newline,
        // so one is added before comparing.
        for (const McpJson& line : entry["lines"]) printed += line.get<std::string>() + "\n";
        EXPECT_EQ(printed, Cli({"show", "--plain", Path("sample.ng"), at}).out) << at;
        for (const McpJson& link : entry["links"]) {
            // Link lines are counted from 1, so the last valid number equals the count of lines.
            EXPECT_GE(link["line"], 1);
            EXPECT_LE(link["line"], entry["lines"].size());
            // An offset already listed is not added again; entries that link to each other would
            // otherwise be visited over and over.
            if (std::find(offsets.begin(), offsets.end(), link["offset"]) == offsets.end()) offsets.push_back(link["offset"]);
        }
    }
    // The same five that list_guides counts for this guide, so no entry is left without a way to
    // it.
    EXPECT_EQ(offsets.size(), 5u);  // all of them reached

    // The Welcome entry: no previous, the next one, its See Also, whose lines are its links.
    const McpJson welcome = Value("read_entry", {{"guide", "sample.ng"}, {"offset", menus[0]["items"][1]["offset"]}});
    EXPECT_EQ(welcome["lines"][0], "Welcome to Lorikeet");
    EXPECT_TRUE(welcome["previous"].is_null());
    ASSERT_EQ(welcome["see_also"].size(), 2u);
    EXPECT_EQ(welcome["see_also"][0]["caption"], "Reading");
    // The next entry and the first See Also lead to the same place here, so the two fields must
    // give the same offset.
    EXPECT_EQ(welcome["next"], welcome["see_also"][0]["offset"]);
    ASSERT_EQ(welcome["links"].size(), 2u);
    EXPECT_EQ(welcome["links"][1]["offset"], welcome["see_also"][1]["offset"]);
}

TEST_F(GuideToolsTest, SearchGivesTheHitsOfTheCliSearch) {
    // Pairs the arguments of the tool with the flags that ask the command for the same search. An
    // empty flag list relies on both having the same defaults.
    const struct {
        McpJson args;
        std::vector<std::string> flags;
    } cases[] = {
        {{{"pattern", "memory"}}, {}},
        {{{"pattern", "memory"}, {"case_sensitive", false}}, {"-i"}},
        {{{"pattern", "the"}, {"whole_words", true}, {"case_sensitive", false}}, {"-w", "-i"}},
        {{{"pattern", "^[A-Z][a-z]+ "}, {"regex", true}}, {"-E"}},
        {{{"pattern", "free()"}}, {}},  // a literal: the brackets are text
    };
    for (const auto& c : cases) {
        const McpJson v = Value("search", c.args);
        std::vector<std::string> args = {"search", "--json"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        args.push_back(c.args["pattern"]);
        args.push_back(dir.path().string());
        McpJson want = McpJson::array();
        // The command's JSON holds lines of other types too, so only matches are kept and rebuilt
        // with the field names the tool uses.
        for (const McpJson& line : JsonLines(Cli(args).out))
            if (line["type"] == "match")
                want.push_back({{"guide", Named(line["path"])}, {"offset", line["offset"]}, {"line", line["line"]}, {"text", line["text"]}});
        // Two empty lists would be equal as well, so a pattern that finds nothing must not pass.
        EXPECT_FALSE(want.empty()) << c.args.dump();
        EXPECT_EQ(v["hits"], want) << c.args.dump();
        EXPECT_EQ(v["total"], want.size());
        // The damaged guide is named, as the cli names it on standard error.
        EXPECT_EQ(v["unreadable"][0]["path"], "bad.ng");
    }
    // The limit cuts the hits, not the total; one guide alone is searched when named.
    const McpJson all = Value("search", {{"pattern", "e"}});
    const McpJson two = Value("search", {{"pattern", "e"}, {"limit", 2}});
    // Proves that the limit of 2 really had something to cut.
    EXPECT_GT(all["total"], 2);
    EXPECT_EQ(two["total"], all["total"]);
    EXPECT_EQ(two["hits"], McpJson({all["hits"][0], all["hits"][1]}));
    // With no limit given, at most 100 hits come back, while the total still counts them all.
    EXPECT_EQ(all["hits"].size(), std::min<std::size_t>(all["total"].get<std::size_t>(), 100));
    const McpJson one = Value("search", {{"pattern", "memory"}, {"guide", "sub/other.NG"}});
    // One line in each of the two entries: the search heeds case unless told otherwise, so "Memory
    // is kept" does not count.
    EXPECT_EQ(one["total"], 2);
    for (const McpJson& hit : one["hits"]) EXPECT_EQ(hit["guide"], "sub/other.NG");
    // The key is absent, not an empty list: bad.ng plays no part when another guide is named.
    EXPECT_FALSE(one.contains("unreadable"));
}

TEST(GuideToolsLibraryTest, GuidesSearchedSideBySideGiveTheHitsInTheCliSearchsOrder) {
    TempDir dir;
    ASSERT_GT(test::WriteGuideLibrary(dir.path(), 80), 2e6);  // more than one worker
    GuideTools tools({dir.path().string()});
    // 1000 is the highest limit the tool takes, so this is the longest run of hits whose order can
    // be compared.
    const McpJson v = tools.Call("search", {{"pattern", "Function_1"}, {"limit", 1000}})->Value;
    McpJson want = McpJson::array();
    for (const McpJson& line : JsonLines(Cli({"search", "--json", "Function_1", dir.path().string()}).out))
        if (line["type"] == "match")
            want.push_back({{"guide", line["path"].get<std::string>().substr(dir.path().string().size() + 1)},
                            {"offset", line["offset"]}, {"line", line["line"]}, {"text", line["text"]}});
    ASSERT_GT(want.size(), 300u);
    EXPECT_EQ(v["total"], want.size());
    // Cuts the expected hits to the same limit. With 1200 the first 1000 stay; with 400 the
    // minimum is 400 and nothing is erased. The total is compared before this, while the list is
    // still whole.
    want.erase(want.begin() + std::min<std::ptrdiff_t>(1000, static_cast<std::ptrdiff_t>(want.size())), want.end());
    EXPECT_EQ(v["hits"], want);
}

TEST_F(GuideToolsTest, LookupRanksAsTheCliLookup) {
    // The four names try an exact name, another case, a single letter, and letters that are only
    // found in order, as "kys" in "Keys".
    for (const char* name : {"free", "MALLOC", "e", "kys"}) {
        McpJson want = McpJson::array();
        for (const McpJson& line : JsonLines(Cli({"lookup", "--json", "-n", "3", name, dir.path().string()}).out))
            want.push_back({{"guide", Named(line["path"])}, {"offset", line["offset"]}, {"name", line["name"]}});
        EXPECT_FALSE(want.empty()) << name;
        EXPECT_EQ(Value("lookup", {{"name", name}, {"limit", 3}})["entries"], want) << name;
    }
    EXPECT_EQ(Value("lookup", {{"name", "free"}})["entries"][0]["name"], "free()");
    // Finding nothing is an empty array and no error.
    EXPECT_EQ(Value("lookup", {{"name", "zzzz"}})["entries"], McpJson::array());
}

TEST_F(GuideToolsTest, OnlyTheGuidesGivenAreRead) {
    TempDir outside;
    test::SampleGuide().WriteTo(outside / "sample.ng");
    std::filesystem::create_symlink(outside / "sample.ng", dir / "link.ng");
    // Climbs out of the served folder and into the other one, which works as a path only because
    // both temporary folders lie in the same parent.
    const std::string away = "../" + outside.path().filename().string() + "/sample.ng";
    // Several of these would reach a guide that is served, such as "./sample.ng" or its absolute
    // path. They are refused too: a guide is found by the exact name list_guides gives, not by
    // resolving a path.
    for (const std::string& guide : {outside.path().string() + "/sample.ng", Path("sample.ng"), away, std::string("sub/../sample.ng"),
                                     std::string("./sample.ng"), std::string("link.ng"), std::string("notes.txt"),
                                     std::string("sub"), std::string("missing.ng"), std::string("")}) {
        for (const char* tool : {"guide_menus", "read_entry", "search"}) {
            McpJson args = {{"guide", guide}};
            // The other required arguments are filled in, so the error can only be about the
            // guide.
            if (std::string(tool) == "read_entry") args["offset"] = 0;
            if (std::string(tool) == "search") args["pattern"] = "Lorikeet";
            const ToolResult r = Run(tool, args);
            // The wording is the same for a file outside, a file of another kind and one that does
            // not exist, so the answer does not tell which it was.
            EXPECT_EQ(r.Error, "The guide '" + guide + "' is not one of the guides this server reads; list_guides names them.")
                << tool << " " << guide;
            EXPECT_TRUE(r.Value.is_null());
        }
    }
    // The link that leads out is not listed either, nor searched.
    const McpJson listed = Value("list_guides", McpJson::object());
    for (const McpJson& g : listed["guides"]) EXPECT_NE(g["path"], "link.ng");
    const McpJson found = Value("search", {{"pattern", "Lorikeet"}});
    EXPECT_GT(found["total"], 0);
    // Of the guides served only sample.ng contains the word, so a hit under another name would
    // come from the link.
    for (const McpJson& hit : found["hits"]) EXPECT_EQ(hit["guide"], "sample.ng");
    // A damaged guide is named but cannot be read.
    EXPECT_EQ(Run("guide_menus", {{"guide", "bad.ng"}}).Error.rfind("The guide 'bad.ng' cannot be read: ", 0), 0u);
    // A name that is not UTF-8 is listed as text and taken back so.
    test::SampleGuide().WriteTo(dir / "caf\xE9.ng");
    const McpJson again = Value("list_guides", McpJson::object());
    // The byte \xE9 is shown as the four characters \xE9, and the name sorts before "sample.ng",
    // which puts it at index 0. The calls below hand back this written form, not the raw byte.
    ASSERT_EQ(again["guides"][0]["path"], "caf\\xE9.ng");
    EXPECT_EQ(Value("guide_menus", {{"guide", "caf\\xE9.ng"}})["menus"].size(), 2u);
    EXPECT_EQ(Value("search", {{"pattern", "Welcome to"}, {"guide", "caf\\xE9.ng"}})["hits"][0]["guide"], "caf\\xE9.ng");
    // A guide given alone is the only one there is, named by its file name.
    GuideTools single({Path("sub/other.NG")});
    // sample.ng lies in the folder above, but this object was given one file and must not look
    // around it.
    EXPECT_NE(single.Call("guide_menus", {{"guide", "sample.ng"}})->Error, "");
    EXPECT_EQ(single.Call("guide_menus", {{"guide", "other.NG"}})->Error, "");
    EXPECT_EQ(single.Call("list_guides", McpJson::object())->Value["guides"].size(), 1u);
}

TEST_F(GuideToolsTest, FaultsOfTheArgumentsAreSentences) {
    const std::string sample = "sample.ng";
    const struct {
        const char* tool;
        McpJson args;
        // Left empty where the text comes from the matcher; the loop then only asks for some
        // error, so the test does not depend on that wording.
        std::string error;
    } cases[] = {
        {"guide_menus", McpJson::object(), "The argument 'guide' is missing."},
        {"read_entry", {{"guide", sample}}, "The argument 'offset' is missing."},
        {"read_entry", {{"guide", sample}, {"offset", "543"}}, "The argument 'offset' must be an integer, not a string."},
        {"read_entry", {{"guide", sample}, {"offset", 5.5}}, "The argument 'offset' must be an integer, not a number."},
        {"read_entry", {{"guide", sample}, {"offset", -1}}, "The argument 'offset' must be a whole number from 0 to 2147483647."},
        {"read_entry", {{"guide", sample}, {"offset", 4294967296}}, "The argument 'offset' must be a whole number from 0 to 2147483647."},
        {"read_entry", {{"guide", sample}, {"offset", 544}},
         "No entry starts at offset 544 of '" + sample + "'; guide_menus gives the offsets of its menus' entries."},
        {"read_entry", {{"guide", sample}, {"offset", 0}},
         "No entry starts at offset 0 of '" + sample + "'; guide_menus gives the offsets of its menus' entries."},
        {"search", McpJson::object(), "The argument 'pattern' is missing."},
        {"search", {{"pattern", "x"}, {"regex", "yes"}}, "The argument 'regex' must be a boolean, not a string."},
        {"search", {{"pattern", "x"}, {"limit", 0}}, "The argument 'limit' must be a whole number from 1 to 1000."},
        {"search", {{"pattern", "x"}, {"limit", 1001}}, "The argument 'limit' must be a whole number from 1 to 1000."},
        {"search", {{"pattern", "x"}, {"case_sensitve", false}}, "The argument 'case_sensitve' is not one this tool takes."},
        {"search", {{"pattern", "(unclosed"}, {"regex", true}}, ""},  // the matcher's own words
        {"lookup", {{"limit", 3}}, "The argument 'name' is missing."},
        {"lookup", {{"name", nullptr}}, "The argument 'name' must be a string, not null."},
        {"list_guides", {{"all", true}}, "The argument 'all' is not one this tool takes."},
    };
    // One tools object takes all the cases in turn, so a refused call must not disturb the next.
    // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, so the range has to be
    // checked before the number is narrowed. The misspelt "case_sensitve" must be refused, since
    // ignoring it would quietly search with the default.
    for (const auto& c : cases) {
        const ToolResult r = Run(c.tool, c.args);
        if (c.error.empty()) {
            EXPECT_NE(r.Error, "") << c.args.dump();
        } else {
            EXPECT_EQ(r.Error, c.error) << c.args.dump();
        }
    }
    // An unknown tool gives no value at all, which callers can tell apart from a known tool that
    // reports an error.
    EXPECT_FALSE(tools.Call("read", McpJson::object()).has_value());
}

TEST_F(GuideToolsTest, AGuideChangedSinceItWasReadIsReadAgain) {
    // Reads the guide once before it is changed, so that anything the tools keep from it is out of
    // date afterwards.
    const McpJson first = Value("guide_menus", {{"guide", "sub/other.NG"}});
    GuideBuilder changed;
    changed.Menu("Changed", {{"calloc()", Target::To(1)}});
    changed.LongEntry({"calloc() takes memory and clears it", "and more"});
    changed.WriteTo(dir / "sub" / "other.NG");
    // Moves the file's time five seconds on, because the rewrite may fall within the same clock
    // tick as the first write and then leave the time as it was.
    std::filesystem::last_write_time(dir / "sub" / "other.NG",
                                     std::filesystem::last_write_time(dir / "sub" / "other.NG") + std::chrono::seconds(5));
    const McpJson menus = Value("guide_menus", {{"guide", "sub/other.NG"}})["menus"];
    EXPECT_EQ(menus[0]["title"], "Changed");
    // Uses the offset from the new menu: the entry, the list and the lookup must all show the new
    // content, not just the tool that was asked first.
    EXPECT_EQ(Value("read_entry", {{"guide", "sub/other.NG"}, {"offset", menus[0]["items"][0]["offset"]}})["lines"][0],
              "calloc() takes memory and clears it");
    EXPECT_EQ(Value("list_guides", McpJson::object())["guides"][1]["entries"], 1);
    EXPECT_EQ(Value("lookup", {{"name", "calloc"}})["entries"].size(), 1u);
}

}  // namespace
}  // namespace lorikeet
