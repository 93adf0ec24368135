#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "home/HomeRules.h"
#include "settings/Settings.h"

namespace lorikeet {
namespace {

using test::TempDir;

TEST(HomeRules, OpeningAGuideMakesItRecentAndItsFolderTheOpenDialogsStart) {
    TempDir dir;
    std::filesystem::create_directories(dir / "guides" / "sub");
    Settings s;
    s.NGDir.assign("/ng/dir");
    EXPECT_EQ(OpenDialogFolder(s), "/ng/dir");  // none opened yet

    const std::string first = (dir / "guides" / "a.ng").string();
    const std::string second = (dir / "guides" / "sub" / "b.ng").string();
    NoteGuideOpened(s, first);
    EXPECT_EQ(s.LastOpen, (dir / "guides").string());
    EXPECT_EQ(OpenDialogFolder(s), (dir / "guides").string());
    NoteGuideOpened(s, second);
    EXPECT_EQ(OpenDialogFolder(s), (dir / "guides" / "sub").string());
    EXPECT_EQ(s.Recent[0], second);
    EXPECT_EQ(s.Recent[1], first);

    std::filesystem::remove_all(dir / "guides" / "sub");
    EXPECT_EQ(OpenDialogFolder(s), "/ng/dir");  // the folder is gone
    std::filesystem::create_directories(dir / "guides");
    test::WriteAll(dir / "guides" / "sub", "now a file");
    EXPECT_EQ(OpenDialogFolder(s), "/ng/dir");
}

TEST(HomeRules, APathIsKeptAbsolute) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(AbsoluteGuidePath("/g/a.ng"), "/g/a.ng");
    EXPECT_EQ(AbsoluteGuidePath("sub/a.ng"), cwd + "/sub/a.ng");
    EXPECT_EQ(AbsoluteGuidePath(""), "");

    Settings s;
    NoteGuideOpened(s, "a.ng");
    ASSERT_EQ(s.Recent.size(), 1u);
    EXPECT_EQ(s.Recent[0], cwd + "/a.ng");
    EXPECT_EQ(s.LastOpen, cwd);
}

TEST(HomeRules, APathThatCannotBeStoredChangesNothing) {
    Settings s;
    NoteGuideOpened(s, "/g/a.ng");
    NoteGuideOpened(s, "/g/new\nline.ng");
    NoteGuideOpened(s, "/" + std::string(300, 'x') + "/a.ng");
    EXPECT_EQ(s.Recent.size(), 1u);
    EXPECT_EQ(s.LastOpen, "/g");

    // The guide is kept, but a folder with a blank at its end would not read back.
    NoteGuideOpened(s, "/g/folder /b.ng");
    EXPECT_EQ(s.Recent[0], "/g/folder /b.ng");
    EXPECT_EQ(s.LastOpen, "/g");
    NoteGuideOpened(s, "/top.ng");
    EXPECT_EQ(s.LastOpen, "/");
}

}  // namespace
}  // namespace lorikeet
