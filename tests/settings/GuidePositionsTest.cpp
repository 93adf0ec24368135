/*
 * Exercises the list of remembered places in guides, first in memory, then through the [Positions]
 * section of a ProfileFile, and then through LoadSettings and SaveSettings on a real LKT.INI. The
 * list runs from the oldest at index 0 to the newest at the end, and the lines of the section
 * follow that order, so the right entry is still dropped after a reload. Remember refuses values
 * out of range and Read drops the same kinds of values when a file holds them. The last test
 * covers the LastOpen directory, which goes through the same file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "settings/GuidePositions.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Gives the paths in stored order, oldest first, so one comparison checks both which guides are
// held and which would be dropped next.
std::vector<std::string> Guides(const GuidePositions& p) {
    std::vector<std::string> out;
    for (const auto& e : p) out.push_back(e.Guide);
    return out;
}

std::string Path(int i) { return "/g/" + std::to_string(i) + ".ng"; }

TEST(GuidePositions, RemembersTheLastPositionOfEachGuide) {
    GuidePositions p;
    EXPECT_FALSE(p.Find("/g/a.ng"));
    EXPECT_TRUE(p.Remember("/g/a.ng", 400, 3));
    EXPECT_TRUE(p.Remember("/g/b.ng", 900, 1));
    EXPECT_TRUE(p.Remember("/g/a.ng", 1200, 17));
    EXPECT_EQ(p.Find("/g/a.ng"), (GuidePosition{1200, 17}));
    EXPECT_EQ(p.Find("/g/b.ng"), (GuidePosition{900, 1}));
    EXPECT_EQ(Guides(p), (std::vector<std::string>{"/g/b.ng", "/g/a.ng"}));  // the one remembered last is newest
    // Lookup takes the string as it is, without tidying the path, so a trailing slash names a
    // different guide.
    EXPECT_FALSE(p.Find("/g/a.ng/"));

    // An offset of zero or below and a line of 0 are refused, and a refused call stores nothing:
    // with b forgotten, only a is left for the size check at the end.
    EXPECT_FALSE(p.Remember("/g/c.ng", 0, 1));
    EXPECT_FALSE(p.Remember("/g/c.ng", -5, 1));
    EXPECT_FALSE(p.Remember("/g/c.ng", 400, 0));
    EXPECT_TRUE(p.Forget("/g/b.ng"));
    EXPECT_FALSE(p.Forget("/g/b.ng"));
    EXPECT_EQ(p.size(), 1u);
}

TEST(GuidePositions, TheOldestIsDroppedBeyondTwoHundred) {
    GuidePositions p;
    for (int i = 1; i <= 200; ++i) ASSERT_TRUE(p.Remember(Path(i), 400 + i, 1));
    p.Remember(Path(1), 5000, 2);  // 1 becomes the newest, so 2 is the oldest now
    // The list is full, so this new path pushes out index 0, which is now Path(2). Path(1) is kept
    // only because it was remembered again, and Path(3) becomes the oldest.
    p.Remember(Path(201), 401, 1);
    EXPECT_EQ(p.size(), GuidePositions::Capacity);
    EXPECT_FALSE(p.Find(Path(2)));
    EXPECT_EQ(p.Find(Path(1)), (GuidePosition{5000, 2}));
    EXPECT_EQ(p[0].Guide, Path(3));

    // The order survives the file, so the next drop is still the right one.
    ProfileFile f;
    p.Write(f);
    GuidePositions back;
    back.Read(f);
    EXPECT_EQ(back, p);
    // The reloaded list runs 3 to 200, then 1, then 201, so one more path must push out 3 and
    // leave 4. A reload that lost the order would drop another guide.
    back.Remember(Path(202), 401, 1);
    EXPECT_FALSE(back.Find(Path(3)));
    EXPECT_TRUE(back.Find(Path(4)));
}

TEST(GuidePositions, OnlyAbsolutePathsThatFitAreStored) {
    // The explicit length 8 keeps the bytes after the embedded zero, where a plain literal would
    // end. The last path is 256 bytes, one more than the longest that is accepted.
    const std::string unsafe[] = {std::string("/g/a\0.ng", 8), "[g]/a.ng", " /g/a.ng", "g/a.ng", "",
                                  "/" + std::string(255, 'k')};
    for (const std::string& path : unsafe) {
        GuidePositions p;
        EXPECT_FALSE(GuidePositions::CanStore(path)) << path;
        EXPECT_FALSE(p.Remember(path, 400, 1)) << path;
        EXPECT_TRUE(p.empty());
    }
}

// A path is a key byte for byte: case, '=', line breaks, blanks at the end
// and a '%' all come back as they went, each guide its own place; the file
// stays readable and a plain path is written as it is.
TEST(GuidePositions, EveryPathComesBackExactlyThroughLktIni) {
    TempDir dir;
    const auto ini = dir / "LKT.INI";
    // The three spellings of guide.ng would collapse into one under the case-blind matching of
    // classic keys. The last path is '/' and 254 letters, 255 bytes in all, and must still fit.
    const std::vector<std::string> paths{
        "/g/Guide.ng", "/g/GUIDE.NG", "/g/guide.ng", "/g/a=b.ng",  "/g/a\n.ng",      "/g/a\r.ng", "/g/a.ng ",
        "/g/a.ng\t",   "/g/%41.ng",   "/g/[a].ng",   "/g/;a.ng",   "/g/caf\xE9.ng", "/" + std::string(254, 'k'),
    };
    Settings s;
    LoadSettings(s, ini, "/start");
    for (std::size_t i = 0; i < paths.size(); ++i) ASSERT_TRUE(s.Positions.Remember(paths[i], 400 + int(i), 1)) << i;
    ASSERT_TRUE(SaveSettings(s, ini));
    const std::string text = ReadAll(ini);
    // A leading '%' marks a key as escaped, and only then does %3D stand for '='. /g/%41.ng begins
    // with '/', so it needs no mark and its %41 is never turned into a letter.
    EXPECT_NE(text.find("\n/g/Guide.ng=400,1\n/g/GUIDE.NG=401,1\n/g/guide.ng=402,1\n%/g/a%3Db.ng=403,1\n"
                        "%/g/a%0A.ng=404,1\n%/g/a%0D.ng=405,1\n%/g/a.ng%20=406,1\n%/g/a.ng%09=407,1\n"
                        "/g/%41.ng=408,1\n"),
              std::string::npos)
        << text;
    Settings again;
    LoadSettings(again, ini, "/start");
    EXPECT_EQ(Guides(again.Positions), paths);
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(again.Positions.Find(paths[i]), (GuidePosition{400 + int(i), 1})) << i;
    // Keys of older files, which never start with '%', read as they stand.
    WriteAll(ini, "[Positions]\n/g/100%3D.ng=400,1\n");
    LoadSettings(again, ini, "/start");
    EXPECT_EQ(again.Positions.Find("/g/100%3D.ng"), (GuidePosition{400, 1}));
}

TEST(GuidePositions, RoundTripThroughLktIni) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    // Carriage returns, a comment inside the section and a foreign section behind it are all
    // things that a save has to leave in place.
    WriteAll(path, "[Positions]\r\n; written by hand\r\n/g/old.ng=400,1\r\n[Other]\r\nk=v\r\n");
    Settings s;
    LoadSettings(s, path, "/start");
    EXPECT_EQ(s.Positions.Find("/g/old.ng"), (GuidePosition{400, 1}));
    // Both numbers are the largest accepted: 2147483647 is the top of a signed 32-bit value and
    // 65535 of an unsigned 16-bit one. One more of either is dropped on reading, as the next test
    // shows.
    s.Positions.Remember("/g/new.ng", 2147483647, 65535);
    s.Positions.Remember("/g/with blank/x.ng", 512, 4);
    ASSERT_TRUE(SaveSettings(s, path));
    const std::string text = ReadAll(path);
    // New entries go behind the lines already in the section, ahead of [Other], and take over the
    // file's \r\n line ends.
    EXPECT_NE(text.find("[Positions]\r\n; written by hand\r\n/g/old.ng=400,1\r\n/g/new.ng=2147483647,65535\r\n"
                        "/g/with blank/x.ng=512,4\r\n[Other]\r\nk=v\r\n"),
              std::string::npos)
        << text;
    Settings again;
    LoadSettings(again, path, "/start");
    EXPECT_EQ(again.Positions, s.Positions);

    // Remembering an old guide again moves its key to the end of the section.
    again.Positions.Remember("/g/old.ng", 800, 2);
    ASSERT_TRUE(SaveSettings(again, path));
    EXPECT_NE(ReadAll(path).find("/g/with blank/x.ng=512,4\r\n/g/old.ng=800,2\r\n"), std::string::npos) << ReadAll(path);
}

TEST(GuidePositions, ReadingDropsWhatCouldNotHaveBeenWritten) {
    ProfileFile f;
    // Four of these fifteen lines survive. 400,1,9 is well formed, but its third number is a zoom,
    // and 9 is below the accepted range.
    f.Parse(
        "[Positions]\n"
        "/g/a.ng=400,1\n"
        "/g/A.NG=500,2\n"           // another guide
        "/g/a.ng=600,3\n"           // only the first of a key counts
        "/g/b.ng=400\n"             // no line
        "/g/c.ng=,1\n"
        "/g/d.ng=0,1\n"
        "/g/e.ng=400,0\n"
        "/g/f.ng=-400,1\n"
        "/g/g.ng=2147483648,1\n"    // beyond an offset
        "/g/h.ng=400,65536\n"
        "/g/i.ng=400,1,9\n"
        "/g/j.ng=4 00,1\n"
        "relative.ng=400,1\n"
        "/g/k.ng =  00400,0002  \n"  // blanks around key and value are the profile's; leading zeros are digits
        "%/g/l.ng%0D=400,1\n");
    GuidePositions p;
    // This entry must be gone afterwards: Read replaces the list and doesn't add to it.
    p.Remember("/g/stale.ng", 400, 1);
    p.Read(f);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (GuidePositions::Entry{"/g/a.ng", {400, 1}}));
    EXPECT_EQ(p[1], (GuidePositions::Entry{"/g/A.NG", {500, 2}}));
    EXPECT_EQ(p[2], (GuidePositions::Entry{"/g/k.ng", {400, 2}}));
    EXPECT_EQ(p[3], (GuidePositions::Entry{"/g/l.ng\r", {400, 1}}));

    // Written back, the section holds only the good entries.
    p.Write(f);
    // Writing also tidies what was read: the blanks and leading zeros of k.ng are gone, while the
    // carriage return in l.ng is escaped again as %0D.
    EXPECT_EQ(f.Text(), "[Positions]\n/g/a.ng=400,1\n/g/A.NG=500,2\n/g/k.ng=400,2\n%/g/l.ng%0D=400,1\n");
}

TEST(GuidePositions, AZoomIsKeptAfterTheLineAndOnlyWhenNotAHundred) {
    GuidePositions p;
    EXPECT_TRUE(p.Remember("/g/a.ng", 400, 2, 250));
    EXPECT_TRUE(p.Remember("/g/b.ng", 500, 1));
    for (const int bad : {0, 49, 401}) EXPECT_FALSE(p.Remember("/g/c.ng", 400, 1, static_cast<std::uint16_t>(bad)));
    ProfileFile f;
    p.Write(f);
    // A zoom of 100 is left out of the line, so b.ng has two numbers, and a missing third number
    // reads back as 100.
    EXPECT_EQ(f.Text(), "[Positions]\n/g/a.ng=400,2,250\n/g/b.ng=500,1\n");
    // Only d.ng is good, with 50 as the lowest zoom. A third field that is out of range, empty or
    // followed by anything else drops the whole entry; it doesn't fall back to 100.
    f.Parse(f.Text() +
            "/g/d.ng=400,1,50\n/g/e.ng=400,1,49\n/g/f.ng=400,1,401\n/g/g.ng=400,1,\n/g/h.ng=400,1,2x\n/g/i.ng=400,1,100,1\n");
    GuidePositions back;
    back.Read(f);
    EXPECT_EQ(Guides(back), (std::vector<std::string>{"/g/a.ng", "/g/b.ng", "/g/d.ng"}));
    EXPECT_EQ(back.Find("/g/a.ng"), (GuidePosition{400, 2, 250}));
    EXPECT_EQ(back.Find("/g/b.ng")->Zoom, 100);
    EXPECT_EQ(back.Find("/g/d.ng")->Zoom, 50);
}

TEST(GuidePositions, ReadingMoreThanTwoHundredKeepsTheNewest) {
    std::string text = "[Positions]\n";
    for (int i = 1; i <= 250; ++i) text += Path(i) + "=" + std::to_string(1000 + i) + ",1\n";
    ProfileFile f;
    f.Parse(text);
    GuidePositions p;
    p.Read(f);
    EXPECT_EQ(p.size(), GuidePositions::Capacity);
    // With 250 lines and room for 200, the first 50 go, so the list starts at 51.
    EXPECT_EQ(p[0].Guide, Path(51));
    EXPECT_EQ(p[199].Guide, Path(250));
}

TEST(Settings, LastOpenIsKeptInDirectories) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    Settings s;
    LoadSettings(s, path, "/start");
    EXPECT_EQ(s.LastOpen, "");
    s.LastOpen = "/home/user/guides";
    ASSERT_TRUE(SaveSettings(s, path));
    // The test sets only LastOpen. The other three directories come from the "/start" given to
    // LoadSettings, a default that LastOpen doesn't take.
    EXPECT_NE(ReadAll(path).find("[Directories]\nNG=/start\nIcon=/start\nFont=/start\nLastOpen=/home/user/guides\n"),
              std::string::npos);
    Settings again;
    LoadSettings(again, path, "/start");
    EXPECT_EQ(again.LastOpen, "/home/user/guides");

    // The first pass starts with a good LastOpen still in the record, so the empty result shows
    // that a bad value clears it and doesn't leave the old one standing.
    for (const std::string& bad : std::vector<std::string>{"relative", "/" + std::string(300, 'd'), std::string("/a\rb")}) {
        WriteAll(path, "[Directories]\nLastOpen=" + bad + "\n");
        LoadSettings(again, path, "/start");
        EXPECT_EQ(again.LastOpen, "") << bad;
    }
}

}  // namespace
}  // namespace lorikeet
