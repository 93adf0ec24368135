/*
 * Follows guide names from the guide file to the ranked answer. Names are read out of a guide,
 * kept in a cache that is checked before it is believed, gathered over whole folders, put into an
 * index and ranked against a query; the last test does it all through the lookup command. The
 * index is filled with Add and closed with Finish before it is asked. One sample guide, built by
 * Guide(), serves the reading, building and command tests, so a change to its records shifts
 * expectations in all three.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "GuideBuilder.h"
#include "index/GuideNames.h"
#include "index/IndexBuild.h"
#include "index/NameCache.h"
#include "index/NameIndex.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

GuideNames Names(std::string title, std::vector<std::string> texts) {
    GuideNames g;
    g.Title = std::move(title);
    std::int32_t offset = 100;
    // The offset is raised before it is stored, so the names get 110, 120, 130 and so on.
    for (std::string& t : texts) g.Names.push_back({offset += 10, std::move(t)});
    return g;
}

// Flattens each hit to "title|text", so that a whole ranking can be compared in one go, order
// included.
std::vector<std::string> Ranked(const NameIndex& index, std::string_view query, std::size_t limit = 20) {
    std::vector<std::string> out;
    for (const NameHit& hit : index.Rank(query, limit))
        out.push_back(index.GuideAt(hit.Guide).Title + "|" + std::string(index.Text(hit.Name)));
    return out;
}

// Exact name first (any case, a trailing "()" ignored), then names that begin
// with the query, a word inside the line, anywhere, in order; ties by title,
// then file order.
TEST(NameIndex, RanksAsGoToPromises) {
    NameIndex index;
    index.Add("/b.ng", Names("Beta", {"FT_AAVGX()  near miss", "FT_AAVG()   Average of an array", "Uses ft_aavg inside",
                                     "xFT_AAVGx", "F T A A V G spread", "unrelated"}));
    // Added second, yet its exact match comes first below: equal matches are ordered by title, not
    // by the order of Add.
    index.Add("/a.ng", Names("Alpha", {"ft_aavg     the same name elsewhere", "split   Split a string"}));
    index.Finish();
    EXPECT_EQ(Ranked(index, "FT_AAVG"), (std::vector<std::string>{
                                            "Alpha|ft_aavg     the same name elsewhere",
                                            "Beta|FT_AAVG()   Average of an array",
                                            "Beta|FT_AAVGX()  near miss",
                                            "Beta|Uses ft_aavg inside",
                                            "Beta|xFT_AAVGx",
                                        }));
    EXPECT_EQ(Ranked(index, "ft_aavg()").front(), "Alpha|ft_aavg     the same name elsewhere");
    // Without the underscore no line holds the query in one piece, so all six match only as
    // letters in order. That makes them equal, and file order puts FT_AAVGX before FT_AAVG, the
    // reverse of the ranking above.
    EXPECT_EQ(Ranked(index, "ftaavg"), (std::vector<std::string>{
                                           "Alpha|ft_aavg     the same name elsewhere",
                                           "Beta|FT_AAVGX()  near miss",
                                           "Beta|FT_AAVG()   Average of an array",
                                           "Beta|Uses ft_aavg inside",
                                           "Beta|xFT_AAVGx",
                                           "Beta|F T A A V G spread",
                                       }));
    EXPECT_EQ(Ranked(index, "STRING"), (std::vector<std::string>{"Alpha|split   Split a string"}));
    // The limit cuts the ranked list: five lines match, two come back.
    EXPECT_EQ(Ranked(index, "FT_AAVG", 2).size(), 2u);
    EXPECT_TRUE(Ranked(index, "").empty());
    EXPECT_TRUE(Ranked(index, "qqq").empty());
    // Kinds, table of cases: text, query, match.
    const struct { const char* text; const char* query; NameMatch match; } cases[] = {
        {"fwait   wait", "fwait", NameMatch::Exact},       {"fwait()", "fwait", NameMatch::Exact},
        {"fwaits", "fwait", NameMatch::Prefix},             {"int 21h dos", "int 21h", NameMatch::Prefix},
        {"dos int 21h", "int 21h", NameMatch::WordPrefix},  {"ol_yield()", "yield", NameMatch::WordPrefix},
        {"autoyield", "yield", NameMatch::Inside},          {"f-w-a-i-t", "fwait", NameMatch::InOrder},
        {"tiawf", "fwait", NameMatch::None},                {"()", "()", NameMatch::Exact},
    };
    // MatchName is told how long the first word is, since an exact match is against that word
    // alone. "int 21h" contains a blank, so against "int 21h dos" it can be no more than a prefix.
    // The query "()" must still equal itself, although a trailing "()" is otherwise ignored.
    for (const auto& c : cases)
        EXPECT_EQ(MatchName(c.text, FirstWord(c.text).size(), c.query), c.match) << c.text << " / " << c.query;
}

TEST(NameIndex, MarksTheMatchedCharacters) {
    using R = std::vector<std::pair<std::size_t, std::size_t>>;
    // Ranges are half-open: "Uses " takes 0 to 4, the seven matched characters 5 to 11, and 12 is
    // the first one after them.
    EXPECT_EQ(MatchedRanges("Uses FT_AAVG", "ft_aavg"), (R{{5, 12}}));
    EXPECT_EQ(MatchedRanges("autoyield ol_yield", "yield"), (R{{13, 18}}));  // a word start wins
    EXPECT_EQ(MatchedRanges("F T x", "ft"), (R{{0, 1}, {2, 3}}));
    EXPECT_EQ(MatchedRanges("\xC3\x89t\xC3\xA9", "\xC3\xA9T"), (R{{0, 3}}));  // folded, in bytes of the text
    EXPECT_TRUE(MatchedRanges("abc", "x").empty());
}

// Records: 0 menu, 1 short entry, 2-3 a chain of long entries, 4 a long entry named by a line.
GuideBuilder Guide() {
    GuideBuilder b;
    b.Title("Names   ");
    b.Menu("Functions", {{"List", Target::To(1)}, {"About", Target::To(4)}});
    // Only the first line yields a name: the second has a link but no text, or neither, and the
    // third has text but no link.
    b.ShortEntry({{"FT_AAVG()   Average", Target::To(2)}, {"   ", Target::At(0)}, {"No link here", Target::At(0)}});
    LongEntryOptions first;
    // The chain is written from both ends, next here and previous in the entry after it. No menu
    // item or line points at record 3, which is what makes it the chained page to be named by its
    // own text.
    first.next = Target::To(3);
    b.LongEntry({"FT_AAVG() text"}, first);
    LongEntryOptions second;
    second.previous = Target::To(2);
    // The empty and the blank line are passed over, and the name found is trimmed to "Chained
    // page".
    b.LongEntry({"", "   ", "  Chained page  ", "more"}, second);
    // Its own first line is not used as a name, because the menu already calls this entry "About".
    b.LongEntry({"About this guide"});
    return b;
}

TEST(GuideNames, MenuItemsLinesAndLoneLongEntries) {
    TempDir dir;
    const GuideBuilder b = Guide();
    b.WriteTo(dir / "g.ng");
    const GuideNames names = ReadGuideNames((dir / "g.ng").string());
    ASSERT_EQ(names.Error, Error::None);
    EXPECT_EQ(names.Title, "Names");
    std::vector<std::pair<std::int32_t, std::string>> got;
    // Kept in the order read, not sorted by offset: both menu items come first, so record 4 stands
    // before record 2.
    for (const NamedEntry& n : names.Names) got.emplace_back(n.Offset, n.Text);
    // The chained page is reached only through its chain: its first non-blank line names it.
    EXPECT_EQ(got, (std::vector<std::pair<std::int32_t, std::string>>{
                       {b.OffsetOf(1), "List"},
                       {b.OffsetOf(4), "About"},
                       {b.OffsetOf(2), "FT_AAVG()   Average"},
                       {b.OffsetOf(3), "Chained page"},
                   }));

    // Cut inside the last entry: what came before stays, with the damage said.
    const auto bytes = b.Build();
    // Writes everything before the last entry and only five bytes of the entry itself, so the file
    // ends in the middle of a record.
    std::ofstream(dir / "cut.ng", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(b.OffsetOf(4) + 5));
    const GuideNames cut = ReadGuideNames((dir / "cut.ng").string());
    EXPECT_NE(cut.Error, Error::None);
    EXPECT_EQ(ReadGuideNames((dir / "none.ng").string()).Error, Error::FileNotFound);
}

TEST(NameCache, RoundTripsAndThrowsAwayWhatItCannotTrust) {
    NameCache cache;
    // The two numbers are stored with the path, and Find answers only when path and both numbers
    // agree. The \xFF byte is no valid UTF-8 and must come back unchanged.
    cache.Put("/g/a.ng", 10, 20, Names("A", {"one", "two \xFF bytes"}));
    cache.Put("/g/b.ng", 11, 21, Names("B", {}));
    const std::string bytes = cache.Serialise();
    NameCache back;
    ASSERT_TRUE(back.Parse(bytes));
    ASSERT_NE(back.Find("/g/a.ng", 10, 20), nullptr);
    EXPECT_EQ(back.Find("/g/a.ng", 10, 20)->Names[1].Text, "two \xFF bytes");
    EXPECT_EQ(back.Find("/g/a.ng", 10, 21), nullptr);  // changed since
    EXPECT_EQ(back.Find("/g/a.ng", 9, 20), nullptr);
    EXPECT_EQ(back.Find("/g/c.ng", 10, 20), nullptr);
    // Every cut and every changed byte is refused, never half-read.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        NameCache c;
        EXPECT_FALSE(c.Parse(bytes.substr(0, n))) << n;
        std::string flipped = bytes;
        // XOR with a value other than 0 changes the byte whatever it was, so no position is tested
        // with the data left intact.
        flipped[n] = static_cast<char>(flipped[n] ^ 0x41);
        EXPECT_FALSE(c.Parse(flipped)) << n;
        // Checked after both refusals, so a failed Parse must leave no guide behind in the cache.
        EXPECT_EQ(c.Count(), 0u);
    }
    NameCache junk;
    EXPECT_FALSE(junk.Parse(std::string(5000, 'x')));

    // An error code too wide for a code, under a checksum that holds.
    NameCache one;
    one.Put("/g/b.ng", 11, 21, Names("B", {}));
    std::string wide = one.Serialise();
    const auto setErrorHigh = [&wide](char high) {
        // The body starts at 20, and the sum comes to 58. The 7 and the 1 are the lengths of the
        // path "/g/b.ng" and the title "B" put in above, so another path or title needs another
        // sum.
        wide[20 + 4 + 4 + 7 + 8 + 8 + 4 + 1 + 2] = high;
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the body, as the cache keeps it
        // The cast matters: where char is signed, a byte above 0x7F would be sign-extended and
        // flip the upper bits of the hash.
        for (std::size_t i = 20; i < wide.size(); ++i) h = (h ^ static_cast<unsigned char>(wide[i])) * 1099511628211ull;
        // The checksum goes into bytes 12 to 19, lowest byte first. Without this step Parse would
        // refuse the changed byte for its checksum, and the rule for the code would go untested.
        for (int i = 0; i < 8; ++i) wide[12 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
    };
    setErrorHigh(1);
    EXPECT_FALSE(junk.Parse(wide));
    setErrorHigh(0);
    EXPECT_TRUE(junk.Parse(wide));  // the same bytes with a code in range read
}

TEST(IndexBuild, ACacheSparesReadingGuidesThatDidNotChange) {
    TempDir dir;
    std::filesystem::create_directories(dir / "sub");
    Guide().WriteTo(dir / "one.ng");
    Guide().Title("Two").WriteTo(dir / "sub" / "two.NG");
    std::ofstream(dir / "sub" / "bad.ng") << "not a guide";
    const std::vector<std::string> roots{dir.path().string()};
    NameCache cache;
    IndexBuildResult first = BuildNames(roots, &cache);
    // The damaged guide counts as read. Its failure is cached as well, which is why the second
    // build takes all three from the cache and reads none.
    EXPECT_EQ(first.Read, 3u);
    EXPECT_EQ(first.Guides.size(), 3u);
    const NameIndex index = MakeNameIndex(first);
    EXPECT_EQ(index.GuideCount(), 2u);  // the damaged guide is left out
    // The folder "cache" does not exist yet, so Save has to create it.
    ASSERT_TRUE(cache.Save(dir / "cache" / "names.cache"));

    NameCache loaded;
    ASSERT_EQ(loaded.Load(dir / "cache" / "names.cache"), NameCache::Loaded::Read);
    IndexBuildResult second = BuildNames(roots, &loaded);
    EXPECT_EQ(second.Read, 0u);
    EXPECT_EQ(second.FromCache, 3u);
    // A guide changed is read again; one gone is forgotten.
    GuideBuilder changed = Guide();
    changed.Title("Changed title");
    changed.WriteTo(dir / "one.ng");
    // The first time is the access time, the second the modification time. Setting the latter to a
    // fixed moment far in the past makes the change visible even if both writes fall within one
    // clock tick.
    struct timespec times[2] = {{0, UTIME_NOW}, {12345, 0}};
    ::utimensat(AT_FDCWD, (dir / "one.ng").c_str(), times, 0);
    std::filesystem::remove(dir / "sub" / "bad.ng");
    IndexBuildResult third = BuildNames(roots, &loaded);
    EXPECT_EQ(third.Read, 1u);
    EXPECT_EQ(third.FromCache, 1u);
    // Three guides were cached; building again dropped the removed bad.ng, which leaves one.ng and
    // two.NG.
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(MakeNameIndex(third).GuideAt(0).Title, "Changed title");

    // A tree larger than the walk takes is indexed as far as it goes, and says so.
    ScanLimits one;
    one.MaxGuides = 1;
    const IndexBuildResult cut = BuildNames(roots, nullptr, nullptr, 0, one);
    EXPECT_TRUE(cut.LimitReached);
    EXPECT_EQ(cut.Guides.size(), 1u);

    // Starts with readable letters but holds no valid cache: it is thrown away, which Load reports
    // differently from a file that is missing.
    std::ofstream(dir / "cache" / "junk") << "LKTNAMES junk";
    EXPECT_EQ(loaded.Load(dir / "cache" / "junk"), NameCache::Loaded::ThrownAway);
    EXPECT_EQ(loaded.Load(dir / "cache" / "missing"), NameCache::Loaded::Missing);
}

using test::Cli;
using test::CliRun;

TEST(LookupCommand, PrintsRankedNamesAndExitsAsSearch) {
    TempDir dir;
    const GuideBuilder b = Guide();
    const std::string g = b.WriteTo(dir / "g.ng").string();
    const std::string at = std::to_string(b.OffsetOf(2));
    CliRun r = Cli({"lookup", "ft_aavg", g});
    EXPECT_EQ(r.code, 0);
    // One line only: record 2 also begins with "FT_AAVG()" in its own text, but the line that
    // links to it already names it.
    EXPECT_EQ(r.out, g + ":" + at + ":FT_AAVG()   Average\n");
    r = Cli({"lookup", "--json", "-n", "1", "a", g});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "{\"path\":\"" + g + "\",\"offset\":" + std::to_string(b.OffsetOf(4)) +
                         ",\"name\":\"About\",\"guide\":\"Names\"}\n");
    EXPECT_EQ(Cli({"lookup", "zzz", g}).code, 1);
    // The length 3 is given because the string holds a zero byte; without it the query would end
    // after \xFF.
    EXPECT_EQ(Cli({"lookup", std::string("\xFF\x00\x1B", 3), g}).code, 1);
    r = Cli({"lookup", "x", (dir / "missing.ng").string()});
    // Exit code 2 stands for a failure, such as a guide that cannot be opened or wrong arguments,
    // and 1 for a search that ran and found nothing.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("missing.ng"), std::string::npos);
    EXPECT_EQ(Cli({"lookup"}).code, 2);
    EXPECT_EQ(Cli({"lookup", "-n", "0", "x"}).code, 2);
}

}  // namespace
}  // namespace lorikeet
