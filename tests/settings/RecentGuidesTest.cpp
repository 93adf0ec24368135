/*
 * Checks the list of recent guide paths. Record puts a path at the front, moves it there if it is
 * already listed and drops the last one beyond ten. Write and Read carry the list through numbered
 * keys in the [Recent] section, where Total tells Read how far to look. Read replaces what the
 * list held and passes over unusable or repeated entries. The last test covers GuideFileExists,
 * which asks the file system, while the list keeps paths whether or not they exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "settings/ProfileFile.h"
#include "settings/RecentGuides.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

std::vector<std::string> Items(const RecentGuides& r) { return {r.begin(), r.end()}; }

TEST(RecentGuides, NewestFirstWithoutRepeatsAndAtMostTen) {
    RecentGuides r;
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(r.Record("/g/" + std::to_string(i) + ".ng"));
    EXPECT_EQ(r.size(), RecentGuides::Capacity);
    EXPECT_EQ(r[0], "/g/12.ng");
    EXPECT_EQ(r[9], "/g/3.ng");  // 1 and 2 fell off

    EXPECT_TRUE(r.Record("/g/7.ng"));  // moves to the front
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/g/7.ng", "/g/12.ng", "/g/11.ng", "/g/10.ng", "/g/9.ng", "/g/8.ng",
                                                  "/g/6.ng", "/g/5.ng", "/g/4.ng", "/g/3.ng"}));
    EXPECT_TRUE(r.Record("/g/7.NG"));  // another file: paths are compared byte for byte
    EXPECT_EQ(r[0], "/g/7.NG");
    EXPECT_EQ(r[1], "/g/7.ng");
}

TEST(RecentGuides, PathsThatWouldNotReadBackAreRefused) {
    // Blanks at the end of a value are stripped on reading and a value ends at a zero byte, so
    // such paths would come back as different ones. The last case is 256 bytes, one too many; the
    // 255 bytes further down still fit.
    const std::string cases[] = {
        "", "relative.ng", "/g/a\n.ng", "/g/a\r.ng", std::string("/g/a\0.ng", 8), "/g/trailing ",
        "/g/tab\t", "/" + std::string(255, 'x'),
    };
    for (const std::string& path : cases) {
        RecentGuides r;
        EXPECT_FALSE(r.Record(path)) << path;
        EXPECT_TRUE(r.empty());
    }
    RecentGuides r;
    EXPECT_TRUE(r.Record("/" + std::string(254, 'x')));
    EXPECT_TRUE(r.Record("/g/with blank inside.ng"));
}

TEST(RecentGuides, RoundTripThroughLktIni) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    WriteAll(path, "; mine\n[General]\nKeepAllOpen=0\n");
    Settings s;
    LoadSettings(s, path, "/start");
    for (const char* g : {"/g/old.ng", "/g/mid.ng", "/g/new.ng"}) s.Recent.Record(g);
    ASSERT_TRUE(SaveSettings(s, path));
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.rfind("; mine\n[General]\n", 0), 0u);
    // The newest guide is File001, so this section runs from newest to oldest, the reverse of
    // [Positions].
    EXPECT_NE(text.find("[Recent]\nFile001=/g/new.ng\nFile002=/g/mid.ng\nFile003=/g/old.ng\nTotal=3\n"),
              std::string::npos)
        << text;

    Settings again;
    LoadSettings(again, path, "/start");
    EXPECT_EQ(again.Recent, s.Recent);

    // A shorter list later: Total says where it ends, whatever keys stay behind.
    again.Recent.Clear();
    again.Recent.Record("/g/only.ng");
    ASSERT_TRUE(SaveSettings(again, path));
    Settings third;
    LoadSettings(third, path, "/start");
    EXPECT_EQ(Items(third.Recent), (std::vector<std::string>{"/g/only.ng"}));
}

TEST(RecentGuides, ReadingSkipsDamagedEntriesAndStopsAtTen) {
    std::string text = "[recent]\nTOTAL=40\nFile001=/a.ng\nFile002=relative.ng\nFile003=/a.ng\nfile004=  /b.ng  \n"
                       "File005=\nFile006=/" + std::string(300, 'x') + "\n";
    // Skipped entries don't use up the ten places: /a.ng and /b.ng take two, so /n7.ng to /n14.ng
    // fill the other eight although Total promises 40.
    for (int i = 7; i <= 40; ++i) text += NumberedKey("File", i) + "=/n" + std::to_string(i) + ".ng\n";
    ProfileFile p;
    p.Parse(text);
    RecentGuides r;
    r.Record("/stale.ng");
    r.Read(p);
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/a.ng", "/b.ng", "/n7.ng", "/n8.ng", "/n9.ng", "/n10.ng", "/n11.ng",
                                                  "/n12.ng", "/n13.ng", "/n14.ng"}));

    for (const char* total : {"Total=-3", "Total=x", "Total=99999999999999999999"}) {
        p.Parse(std::string("[Recent]\n") + total + "\nFile001=/a.ng\n");
        r.Read(p);
        // A Total that is negative or not a number gives an empty list. One too large for 64 bits
        // still counts as large, so File001 is read, and the keys missing after it add nothing.
        EXPECT_EQ(r.size(), std::string(total) == "Total=99999999999999999999" ? 1u : 0u) << total;
    }
}

// An empty list adds no section to a file that has none, but empties one that has.
TEST(RecentGuides, AnEmptyListWritesOnlyOverAnOldOne) {
    ProfileFile p;
    RecentGuides r;
    r.Write(p);
    EXPECT_EQ(p.Text(), "");
    p.Parse("[Recent]\nTotal=1\nFile001=/a.ng\n");
    r.Write(p);
    RecentGuides back;
    // Without an entry here beforehand, the empty result would not show that Read had cleared the
    // list.
    back.Record("/x.ng");
    back.Read(p);
    EXPECT_TRUE(back.empty());
}

TEST(RecentGuides, AMissingGuideIsStillListedAndShownMissing) {
    TempDir dir;
    const auto guide = dir / "here.ng";
    WriteAll(guide, "NG");
    std::filesystem::create_directory(dir / "folder.ng");
    std::filesystem::create_symlink(guide, dir / "link.ng");
    std::filesystem::create_symlink(dir / "gone.ng", dir / "dangling.ng");

    // Links are followed to their target, so link.ng counts as a guide and dangling.ng doesn't. A
    // folder is refused even though its path exists.
    EXPECT_TRUE(GuideFileExists(guide.string()));
    EXPECT_TRUE(GuideFileExists((dir / "link.ng").string()));
    EXPECT_FALSE(GuideFileExists((dir / "gone.ng").string()));
    EXPECT_FALSE(GuideFileExists((dir / "dangling.ng").string()));
    EXPECT_FALSE(GuideFileExists((dir / "folder.ng").string()));
    // A C file call would stop at the zero byte and find here.ng, so the name has to be refused as
    // a whole.
    EXPECT_FALSE(GuideFileExists(guide.string() + std::string(1, '\0') + "x"));
    EXPECT_FALSE(GuideFileExists(""));

    RecentGuides r;
    r.Record(guide.string());
    r.Record((dir / "gone.ng").string());
    // The guide is deleted after it was recorded and now sits at index 1, behind gone.ng, which
    // never existed. Both stay listed.
    std::filesystem::remove(guide);
    EXPECT_EQ(r.size(), 2u);
    EXPECT_FALSE(GuideFileExists(r[1]));
}

}  // namespace
}  // namespace lorikeet
