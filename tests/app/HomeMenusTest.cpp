/*
 * Checks the texts and numbers of menu items made at run time for recent guides and bookmarks, and
 * where the help guide's file is looked for. An index becomes a command number and comes back
 * through paired functions, so both directions are tested, along with values just outside the
 * ranges. The help guide part derives candidate paths from the program's folder, then adds and
 * removes files in a temporary directory to see which candidate is picked. The order of those
 * steps matters, since each check relies on the files left by the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "app/HelpGuide.h"
#include "app/HomeMenus.h"

namespace lorikeet {
namespace {

TEST(HomeMenus, RecentItemsAreNumberedAndShowTheirPathsAsTheyAre) {
    EXPECT_EQ(RecentGuideItemText(0, "/g/a.ng"), "&1 /g/a.ng");
    EXPECT_EQ(RecentGuideItemText(8, "/g/a.ng"), "&9 /g/a.ng");
    // The tenth item shows 10 but has 0 as its mnemonic, since 1 already belongs to the first.
    EXPECT_EQ(RecentGuideItemText(9, "/g/a.ng"), "1&0 /g/a.ng");
    // An ampersand is shown, not taken for a mnemonic; bytes that are no UTF-8 are made visible.
    EXPECT_EQ(RecentGuideItemText(1, "/R&D/caf\xE9.ng"), "&2 /R&&D/caf\\xE9.ng");
    EXPECT_EQ(MenuLiteral("a & b &&"), "a && b &&&&");
}

TEST(HomeMenus, DynamicItemsHaveTheirOwnNumbers) {
    EXPECT_EQ(RecentGuideCommand(0), Command::FirstRecentGuide);
    EXPECT_EQ(RecentGuideCommand(9), Command::LastRecentGuide);
    // An index past the last slot gives 0, which no item uses, so callers can tell it from a
    // command.
    EXPECT_EQ(RecentGuideCommand(10), 0);
    EXPECT_EQ(BookmarkCommand(0), Command::FirstBookmark);
    EXPECT_EQ(BookmarkCommand(499), Command::LastBookmark);
    EXPECT_EQ(BookmarkCommand(500), 0);
    for (std::size_t i : {0u, 5u, 9u}) EXPECT_EQ(RecentGuideIndex(RecentGuideCommand(i)), i);
    for (std::size_t i : {0u, 17u, 499u}) EXPECT_EQ(BookmarkIndex(BookmarkCommand(i)), i);
    // Between 24359 and 24370 lie ten numbers, as many as the indexes 0 to 9.
    for (CommandId n : {CommandId{24359}, CommandId{24370}, Command::Open, CommandId{0}})
        EXPECT_FALSE(RecentGuideIndex(n)) << n;
    // Likewise 24399 and 24900 enclose 500 numbers, one for each index from 0 to 499.
    for (CommandId n : {CommandId{24399}, CommandId{24900}, Command::AddBookmark}) EXPECT_FALSE(BookmarkIndex(n)) << n;
}

TEST(HelpGuide, LookedForWhereInstallingAndTheBuildPutIt) {
    EXPECT_EQ(HelpGuideCandidates("/usr/bin"), (std::vector<std::string>{"/usr/share/lorikeet/lorikeet-help.ng",
                                                                           "/usr/bin/help/lorikeet-help.ng"}));
    EXPECT_EQ(HelpGuideCandidates("/opt/lk/bin/"), (std::vector<std::string>{"/opt/lk/share/lorikeet/lorikeet-help.ng",
                                                                               "/opt/lk/bin/help/lorikeet-help.ng"}));
    EXPECT_TRUE(HelpGuideCandidates("").empty());

    test::TempDir dir;
    std::filesystem::create_directories(dir / "prefix" / "bin" / "help");
    std::filesystem::create_directories(dir / "prefix" / "share" / "lorikeet");
    const auto candidates = HelpGuideCandidates((dir / "prefix" / "bin").string());
    // The folders exist but hold no file yet, and finding nothing gives an empty path.
    EXPECT_EQ(FindHelpGuide(candidates), "");
    test::WriteAll(dir / "prefix" / "bin" / "help" / "lorikeet-help.ng", "NG");
    EXPECT_EQ(FindHelpGuide(candidates), candidates[1]);  // the build's
    test::WriteAll(dir / "prefix" / "share" / "lorikeet" / "lorikeet-help.ng", "NG");
    EXPECT_EQ(FindHelpGuide(candidates), candidates[0]);  // the installed one first
    // A folder of that name is no guide.
    std::filesystem::remove(candidates[0]);
    std::filesystem::create_directory(candidates[0]);
    EXPECT_EQ(FindHelpGuide(candidates), candidates[1]);

    const std::string text = HelpGuideMissingText(candidates);
    EXPECT_NE(text.find("lorikeet-help.ng) was not found"), std::string::npos);
    EXPECT_NE(text.find(candidates[0]), std::string::npos);
    EXPECT_NE(text.find(candidates[1]), std::string::npos);
}

}  // namespace
}  // namespace lorikeet
