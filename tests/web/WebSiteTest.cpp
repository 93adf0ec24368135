/*
 * Puts small guides into a temporary directory and puts requests straight to the site object, with
 * no network between, then reads the status, headers and body it answers with. Page and JSON
 * checks look for exact pieces of text, so spacing, attribute order and key order in the output
 * matter. Expected addresses are worked out from the same builder that wrote the guide. Several
 * tests add or replace files after the site has been made and expect the next request to see them.
 * The path, query and entity tag helpers are tested first, on their own.
 */
#include "web/WebSite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "shelf/Shelf.h"
#include "web/WebText.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

// A guide of a menu, a short entry leading to two chained long ones, the
// first with DOS colours, markup to escape and a See Also.
GuideBuilder Manual() {
    // Targets name records by the order they are added, from 0: the menu is 0, the short entry 1,
    // the long entries 2 and 3.
    GuideBuilder b;
    // The tag in the title shows which outputs escape it: HTML pages must, JSON keeps it as it is.
    b.Title("Manual <b>");
    b.Menu("Topics", {{"Index", Target::To(1)}, {"Colours", Target::To(2)}});
    b.ShortEntry({{"Colours", Target::To(2)}, {"More", Target::To(3)}});
    LongEntryOptions first;
    // Only the second entry gets a previous and only this one a next, so record 2 also serves to
    // test a missing Previous.
    first.next = Target::To(3);
    first.seeAlso = {{"More", Target::To(3)}};
    // The digits after ^A are background, then foreground, in hex: 4E comes out on the page as
    // classes k4 and f14.
    b.LongEntry({"^A4Eyellow on red^A07 plain", "<script>alert(1)</script> & done"}, first);
    LongEntryOptions second;
    second.previous = Target::To(2);
    b.LongEntry({"The second page, about bulbs.", "Bulbs again: bulbs"}, second);
    return b;
}

// Members are built in the order declared and destroyed in reverse, so the directory comes first
// and outlives the shelf and the site, and root can be derived from it.
struct Site {
    TempDir dir;
    fs::path root = dir / "root";
    GuideBuilder manual = Manual();
    // Shelf and site are pointers so that the constructor body can write the guides before either
    // is made.
    std::unique_ptr<Shelf> shelf;
    std::unique_ptr<WebSite> site;
    Site() {
        fs::create_directories(root / "sub");
        manual.WriteTo(root / "manual.ng");
        GuideBuilder other;
        other.Title("Other");
        other.LongEntry({"bulbs in another guide"});
        other.WriteTo(root / "sub" / "other one.ng");
        // The shelf is given root, not dir, which leaves dir as a place for files that lie outside
        // the shelf.
        shelf = std::make_unique<Shelf>(std::vector<std::string>{root.string()});
        site = std::make_unique<WebSite>(*shelf);
    }
    WebResponse Get(std::string_view target, std::string_view ifNoneMatch = {}, std::string_view method = "GET") const {
        return site->Answer({method, target, ifNoneMatch});
    }
    // An address carries the record's offset in the guide, not its number, which is why
    // /g/manual.ng/1 is a 404 below although record 1 exists.
    std::string Entry(int record) const { return "/g/manual.ng/" + std::to_string(manual.OffsetOf(record)); }
};

TEST(WebText, DecodesPathPartsAndRefusesWhatCouldLeadElsewhere) {
    EXPECT_EQ(DecodePathPart("a%20b.ng"), "a b.ng");
    EXPECT_EQ(DecodePathPart("%2e%2E"), "..");  // decoded; the shelf refuses the name
    EXPECT_EQ(DecodePathPart("caf%C3%A9"), "caf\xC3\xA9");
    // An encoded slash would turn one part into two and a zero byte could cut a name short; the
    // others are escapes that are incomplete or not hex.
    for (const std::string_view bad : {"a%2Fb", "a%2fb", "%00", "a%", "a%4", "%zz", "a%G0"})
        EXPECT_FALSE(DecodePathPart(bad)) << bad;
    const auto q = DecodeQuery("q=a+b%26c&i=1&&e");
    ASSERT_TRUE(q);
    // The query is split before it is decoded, so %26 stays inside the value of q. The empty piece
    // between the two ampersands is dropped, while a bare name such as e gets an empty value.
    EXPECT_EQ(*q, (std::vector<std::pair<std::string, std::string>>{{"q", "a b&c"}, {"i", "1"}, {"e", ""}}));
    EXPECT_FALSE(DecodeQuery("q=%00"));
    EXPECT_FALSE(DecodeQuery("q=%4"));
}

TEST(WebText, EntityTagsCompareWeaklyAndAcrossEncodings) {
    const std::string tag = "\"g1-2\"";
    // W/ is ignored, and so is a -gzip or -br ending, since the compressed form of a page goes out
    // under its own tag. A tag without quotes, or with an ending such as -zip, does not match.
    struct Case {
        std::string_view list;
        bool holds;
    } cases[] = {
        {"\"g1-2\"", true},          {"W/\"g1-2\"", true},       {"\"x\", \"g1-2\"", true},
        {"*", true},                 {"\"g1-2-gzip\"", true},    {"\"g1-2-br\"", true},
        {"\"g1-3\"", false},         {"g1-2", false},            {"", false},
        {"\"g1-2-zip\"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ETagListHolds(c.list, tag), c.holds) << c.list;
    // The ending goes inside the closing quote, so the result is still a well-formed tag that the
    // list check above accepts.
    EXPECT_EQ(EncodedETag(tag, "gzip"), "\"g1-2-gzip\"");
    EXPECT_EQ(EncodedETag(tag, ""), tag);
}

TEST(WebSite, AnswersEachAddressWithItsStatusAndType) {
    Site s;
    // Some rows turn on small differences. A search without q shows the form on the page but is an
    // error under /api/. The offset 99999999999 does not fit 32 bits and must not wrap round to a
    // real one. %28 is a lone opening bracket, which is no valid expression when e=1. A q of +
    // decodes to a blank and counts as no name at all.
    struct Case {
        std::string target;
        int status;
        std::string_view type;
    } cases[] = {
        {"/", 200, "text/html; charset=utf-8"},
        {"/?f=other", 200, "text/html; charset=utf-8"},
        {"/style.css", 200, "text/css; charset=utf-8"},
        {"/keys.js", 200, "text/javascript; charset=utf-8"},
        {"/g/manual.ng/", 200, "text/html; charset=utf-8"},
        {s.Entry(3), 200, "text/html; charset=utf-8"},
        {"/g/sub/other%20one.ng/", 200, "text/html; charset=utf-8"},
        {"/api/guides", 200, "application/json"},
        {"/api/g/manual.ng/", 200, "application/json"},
        {"/api" + s.Entry(2), 200, "application/json"},
        {"/search", 200, "text/html; charset=utf-8"},  // the form alone
        {"/search?q=bulbs", 200, "text/html; charset=utf-8"},
        {"/api/search?q=bulbs&i=1", 200, "application/json"},
        {"/lookup?q=col", 200, "text/html; charset=utf-8"},
        {"/api/lookup?q=col", 200, "application/json"},
        // Refused: a readable page, or JSON under /api/.
        {"/g/manual.ng", 301, "text/html; charset=utf-8"},
        {"/g/sub/other%20one.ng", 301, "text/html; charset=utf-8"},
        {"/g/manual.ng/1", 404, "text/html; charset=utf-8"},
        {"/g/manual.ng/99999999999", 404, "text/html; charset=utf-8"},
        {"/g/manual.ng/x", 404, "text/html; charset=utf-8"},
        {"/g/missing.ng/", 404, "text/html; charset=utf-8"},
        {"/api/g/missing.ng/", 404, "application/json"},
        {"/nothing", 404, "text/html; charset=utf-8"},
        {"/g/manual.ng/%zz", 400, "text/html; charset=utf-8"},
        {"/search?q=%28&e=1", 400, "text/html; charset=utf-8"},
        {"/api/search", 400, "application/json"},
        {"/search?q=a&i=yes", 400, "text/html; charset=utf-8"},
        {"/search?q=a&page=0", 400, "text/html; charset=utf-8"},
        {"/search?q=a&page=101", 400, "text/html; charset=utf-8"},
        {"/search?q=" + std::string(WebSite::MaxQueryText + 1, 'a'), 400, "text/html; charset=utf-8"},
        {"/lookup", 400, "text/html; charset=utf-8"},
        {"/api/lookup?q=+", 400, "application/json"},
        {"relative", 400, "text/html; charset=utf-8"},
    };
    for (const Case& c : cases) {
        const WebResponse r = s.Get(c.target);
        EXPECT_EQ(r.Status, c.status) << c.target;
        EXPECT_EQ(r.ContentType, c.type) << c.target;
        // A redirect may come without a body, as the client goes on to Location.
        if (r.Status != 301) {
            EXPECT_FALSE(r.Body.empty()) << c.target;
        }
    }
    // The name stays percent-encoded in Location; a raw blank would not be a valid address.
    EXPECT_EQ(s.Get("/g/sub/other%20one.ng").Location, "/g/sub/other%20one.ng/");
    const WebResponse post = s.Get("/", {}, "POST");
    EXPECT_EQ(post.Status, 405);
    // HTTP requires a 405 to list the methods that are allowed.
    EXPECT_EQ(post.Allow, "GET, HEAD");
}

TEST(WebSite, NoRequestReachesAFileOutsideTheShelf) {
    Site s;
    GuideBuilder secret;
    secret.Title("Secret");
    secret.LongEntry({"secret text"});
    // This lies beside root, one level above what the shelf serves, so a single step up would
    // reach it.
    secret.WriteTo(s.dir / "secret.ng");
    // One link leads to the file itself and one to the directory above root, so neither kind may
    // be followed out of the shelf.
    fs::create_symlink(s.dir / "secret.ng", s.root / "link.ng");
    fs::create_symlink(s.dir.path(), s.root / "up");
    // The last target would name a guide on the shelf if the dot were folded away; it must be
    // refused as well, not tidied up.
    const std::vector<std::string> targets = {
        "/g/../secret.ng/",       "/g/%2e%2e/secret.ng/",  "/g/%2E%2E%2Fsecret.ng/", "/g/..%2fsecret.ng/",
        "/g/link.ng/",            "/g/up/secret.ng/",      "/g//secret.ng/",         "/g/%2Fsecret.ng/",
        "/g/sub/../../secret.ng/", "/g/secret.ng%00/",     "/api/g/../secret.ng/",   "/g/./manual.ng/",
    };
    for (const std::string& t : targets) {
        const WebResponse r = s.Get(t);
        // Either status will do, since some targets fail when decoded and others when the name is
        // looked up.
        EXPECT_TRUE(r.Status == 400 || r.Status == 404) << t << " " << r.Status;
        EXPECT_EQ(r.Body.find("secret text"), std::string::npos) << t;
    }
    EXPECT_EQ(s.Get("/").Body.find("Secret"), std::string::npos);
}

TEST(WebSite, DrawsAnEntryAsTheExportDoesWithLinksToTheServersPages) {
    Site s;
    const std::string page = s.Get(s.Entry(2)).Body;
    // DOS colours as classes, guide markup escaped, never markup of its own.
    EXPECT_NE(page.find("<span class=\"f14 k4\">yellow on red</span>"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; done"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    // The page title takes the entry's first line without its colour codes, then the guide's
    // title, escaped.
    EXPECT_NE(page.find("<title>yellow on red plain - Manual &lt;b&gt;</title>"), std::string::npos);
    // Next of its chain, See Also and the menus lead to the server's addresses; Previous leads nowhere.
    EXPECT_NE(page.find("<a href=\"" + s.Entry(3) + "\" rel=\"next\">Next</a>"), std::string::npos);
    // With no target, Previous is plain text in a span, not a link.
    EXPECT_NE(page.find("<span>Previous</span>"), std::string::npos);
    EXPECT_NE(page.find("<li><a href=\"" + s.Entry(3) + "\">More</a></li>"), std::string::npos);
    EXPECT_NE(page.find("<li><a href=\"" + s.Entry(1) + "\">Index</a></li>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"/g/manual.ng/\">Index</a>"), std::string::npos);
    EXPECT_NE(page.find("href=\"/style.css\""), std::string::npos);
    // The guide's own page shows its first entry: the menu's first item.
    const std::string first = s.Get("/g/manual.ng/").Body;
    EXPECT_NE(first.find("data-offset=\"" + std::to_string(s.manual.OffsetOf(1)) + "\""), std::string::npos);
    // Record 1 is the short entry, and short entries are drawn as lists.
    EXPECT_NE(first.find("<ul class=\"entry\">"), std::string::npos);
}

TEST(WebSite, GivesAnEntryAsJson) {
    Site s;
    const std::string json = s.Get("/api" + s.Entry(2)).Body;
    const std::string next = std::to_string(s.manual.OffsetOf(3));
    // The title is not HTML-escaped here: in JSON the angle brackets are plain characters, and
    // escaping is left to whoever puts them on a page.
    EXPECT_NE(json.find("\"title\": \"Manual <b>\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"kind\": \"long\""), std::string::npos);
    // Colour codes are dropped from the text, not passed on.
    EXPECT_NE(json.find("{\"text\": \"yellow on red plain\"}"), std::string::npos);
    EXPECT_NE(json.find("\"see_also\": [{\"text\": \"More\", \"offset\": " + next + "}]"), std::string::npos);
    // A missing neighbour is written as null, so the key is there either way.
    EXPECT_NE(json.find("\"previous\": null, \"next\": " + next), std::string::npos);
    const std::string index = s.Get("/api" + s.Entry(1)).Body;
    EXPECT_NE(index.find("{\"text\": \"Colours\", \"offset\": " + std::to_string(s.manual.OffsetOf(2)) + "}"),
              std::string::npos)
        << index;
}

TEST(WebSite, TagsAGuidesPagesByItsFileAndReadsItAgainWhenItChanges) {
    Site s;
    const WebResponse first = s.Get(s.Entry(3));
    ASSERT_EQ(first.Status, 200);
    ASSERT_FALSE(first.ETag.empty());
    // The value no-cache lets a client keep the page but makes it ask again before each use, and
    // the 304 answers below keep that cheap.
    EXPECT_EQ(first.CacheControl, "no-cache");
    EXPECT_EQ(s.Get(s.Entry(3), first.ETag).Status, 304);
    EXPECT_EQ(s.Get(s.Entry(3), "W/" + first.ETag).Status, 304);
    EXPECT_EQ(s.Get(s.Entry(3), "\"other\"").Status, 200);

    GuideBuilder changed = Manual();
    changed.Title("Manual, second edition");
    changed.WriteTo(s.dir / "new.ng");
    // Renaming replaces the guide in one step, so no request can meet a half-written file.
    fs::rename(s.dir / "new.ng", s.root / "manual.ng");
    // The address still uses the offset from the first version, so this relies on the longer title
    // not moving the records.
    const WebResponse again = s.Get(s.Entry(3), first.ETag);
    EXPECT_EQ(again.Status, 200);
    EXPECT_NE(again.ETag, first.ETag);
    EXPECT_NE(again.Body.find("Manual, second edition"), std::string::npos);

    // Pages made from many guides are tagged by what they hold.
    const WebResponse home = s.Get("/");
    EXPECT_EQ(s.Get("/", home.ETag).Status, 304);
    EXPECT_EQ(s.Get("/style.css", s.Get("/style.css").ETag).Status, 304);
}

TEST(WebSite, ADamagedGuideIsAPageThatSaysSo) {
    Site s;
    test::Bytes bytes = Manual().Build();
    // Half the bytes leave a guide that starts properly and breaks off, while the next file holds
    // just four bytes.
    bytes.resize(bytes.size() / 2);
    test::WriteBytes(s.root / "cut.ng", bytes);
    test::WriteBytes(s.root / "short.ng", {'N', 'G', 0, 0});
    for (const std::string_view target : {"/g/cut.ng/", "/g/short.ng/", "/api/g/cut.ng/"}) {
        const WebResponse r = s.Get(target);
        // The guide does exist on the shelf, so the answer is 200 with a message, not a 404.
        EXPECT_EQ(r.Status, 200) << target;
        EXPECT_NE(r.Body.find("cannot be read"), std::string::npos) << target;
    }
    // Its entries lead nowhere, and the lists still answer.
    EXPECT_EQ(s.Get("/g/cut.ng/" + std::to_string(s.manual.OffsetOf(3))).Status, 200);
    const std::string home = s.Get("/").Body;
    EXPECT_NE(home.find("short.ng"), std::string::npos);
    // One unreadable guide must not stop a search or lookup that goes through the whole shelf.
    EXPECT_EQ(s.Get("/search?q=bulbs").Status, 200);
    EXPECT_EQ(s.Get("/lookup?q=col").Status, 200);
}

TEST(WebSite, SearchesEveryGuideAPageAtATime) {
    Site s;
    const std::string page = s.Get("/search?q=bulbs").Body;
    // Case kept by default: "Bulbs" is no hit, "bulbs" is, in each guide.
    EXPECT_NE(page.find("<a href=\"" + s.Entry(3) + "\">"), std::string::npos) << page;
    EXPECT_NE(page.find("about <mark>bulbs</mark>."), std::string::npos);
    EXPECT_NE(page.find("<a href=\"/g/sub/other%20one.ng/"), std::string::npos);
    EXPECT_EQ(page.find("<mark>Bulbs</mark>"), std::string::npos);
    EXPECT_NE(s.Get("/search?q=bulbs&i=1").Body.find("<mark>Bulbs</mark>"), std::string::npos);
    // With w=1 only whole words count, and the guides hold "bulbs" but never "bulb" alone.
    EXPECT_EQ(s.Get("/search?q=bulb&w=1").Body.find("<mark>"), std::string::npos);
    // With e=1 the query is an expression, in which the dot stands for the u.
    EXPECT_NE(s.Get("/search?q=b.lbs&e=1").Body.find("<mark>bulbs</mark>"), std::string::npos);

    // Four hits across the guides ignoring case; pages of HitsPerPage.
    const std::string all = s.Get("/api/search?q=bulbs&i=1").Body;
    EXPECT_NE(all.find("\"more\": false"), std::string::npos) << all;
    std::size_t hits = 0;
    for (std::size_t at = all.find("\"line\""); at != std::string::npos; at = all.find("\"line\"", at + 1)) ++hits;
    // One hit in the first line of entry 3, two in its second line and one in the other guide.
    EXPECT_EQ(hits, 4u);
    // Columns count from 0 and the end is exclusive: "The second page, about " is 23 characters
    // long and "bulbs" takes 5.
    EXPECT_NE(all.find("\"start\": 23, \"end\": 28"), std::string::npos);

    GuideBuilder many;
    many.Title("Many");
    // With case kept, the first two guides add three hits to these, so the total is HitsPerPage +
    // 8: page one is full and page two holds the last 8.
    std::vector<std::string> lines(WebSite::HitsPerPage + 5, "bulbs");
    many.LongEntry(lines);
    many.WriteTo(s.root / "many.ng");
    const std::string one = s.Get("/search?q=bulbs").Body;
    // The ampersand in the link is escaped, as it stands in an HTML attribute.
    EXPECT_NE(one.find("rel=\"next\" href=\"/search?q=bulbs&amp;page=2\""), std::string::npos);
    const std::string two = s.Get("/api/search?q=bulbs&page=2").Body;
    EXPECT_NE(two.find("\"more\": false"), std::string::npos);
    EXPECT_NE(two.find("\"page\": 2"), std::string::npos);
}

TEST(WebSite, LooksNamesUpAsGoToRanksThem) {
    Site s;
    // The query is in lower case and the name is not, so lookup has to ignore case.
    const std::string json = s.Get("/api/lookup?q=colours").Body;
    // The menu item and the short entry's line both name entry 2; the exact name first.
    const std::size_t first = json.find("\"name\": \"Colours\"");
    ASSERT_NE(first, std::string::npos) << json;
    EXPECT_NE(json.find("\"offset\": " + std::to_string(s.manual.OffsetOf(2))), std::string::npos);
    const std::string page = s.Get("/lookup?q=col").Body;
    // The mark covers just the three letters that matched and keeps the guide's own capital.
    EXPECT_NE(page.find("<a href=\"" + s.Entry(2) + "\"><mark>Col</mark>ours</a>"), std::string::npos) << page;
    EXPECT_NE(s.Get("/lookup?q=zzzz").Body.find("No name answers that."), std::string::npos);
}

TEST(WebSite, TheHomePageListsAndFiltersTheGuides) {
    Site s;
    const std::string page = s.Get("/").Body;
    EXPECT_NE(page.find("<a href=\"/g/manual.ng/\">Manual &lt;b&gt;</a>"), std::string::npos) << page;
    EXPECT_NE(page.find("<a href=\"/g/sub/other%20one.ng/\">Other</a>"), std::string::npos);
    EXPECT_NE(page.find("name=\"f\""), std::string::npos);
    EXPECT_NE(page.find("action=\"/lookup\""), std::string::npos);
    EXPECT_NE(page.find("action=\"/search\""), std::string::npos);
    // The filter ignores case too: OTHER keeps the guide titled "Other" and drops the manual.
    const std::string filtered = s.Get("/?f=OTHER").Body;
    EXPECT_EQ(filtered.find("/g/manual.ng/"), std::string::npos);
    EXPECT_NE(filtered.find("/g/sub/other%20one.ng/"), std::string::npos);
    const std::string json = s.Get("/api/guides").Body;
    EXPECT_NE(json.find("{\"name\": \"manual.ng\", \"title\": \"Manual <b>\""), std::string::npos) << json;
}

}  // namespace
}  // namespace lorikeet
