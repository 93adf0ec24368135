/*
 * Checks the rules that link opened guides to the settings: which folder the open dialog starts
 * in, which paths are remembered, where a guide opens again and which window already shows it.
 * Opening a guide updates the recent list and the last folder, and the later questions are
 * answered from those settings and from what is on disk at that moment. Real temporary folders and
 * guides are used, since several answers depend on whether a path still exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GuideBuilder.h"
#include "guide/GuideFile.h"
#include "home/Bookmarks.h"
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
    // The newest guide comes first. Neither file was ever written, so noting a guide does not need
    // it to exist.
    EXPECT_EQ(s.Recent[0], second);
    EXPECT_EQ(s.Recent[1], first);

    // The parent folder "guides" is still there, so the answer below shows that the fallback is
    // NGDir and not the nearest folder left.
    std::filesystem::remove_all(dir / "guides" / "sub");
    EXPECT_EQ(OpenDialogFolder(s), "/ng/dir");  // the folder is gone
    std::filesystem::create_directories(dir / "guides");
    // The path exists again, but as a file: a test for existence alone would offer it as a folder.
    test::WriteAll(dir / "guides" / "sub", "now a file");
    EXPECT_EQ(OpenDialogFolder(s), "/ng/dir");
}

TEST(HomeRules, APathIsKeptAbsolute) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(AbsoluteGuidePath("/g/a.ng"), "/g/a.ng");
    EXPECT_EQ(AbsoluteGuidePath("sub/a.ng"), cwd + "/sub/a.ng");
    // An empty path stays empty and does not turn into the current folder.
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
    // Neither a line break nor a folder name of 300 characters gets into the settings, so the list
    // and the folder both stay as the first call left them.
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

TEST(HomeRules, AGuideOpensAtItsKeptPlaceWhileAnEntryStartsThere) {
    TempDir dir;
    test::GuideBuilder b;
    b.Menu("M", {{"first", test::Target::To(1)}});
    const int first = b.LongEntry({"one", "two"});
    const int second = b.LongEntry({"three", "four", "five"});
    const std::string path = (dir / "k.ng").string();
    b.WriteTo(path);
    GuideFile guide;
    guide.Prepare();
    // Starts non-zero, so the check after Open proves that Open itself set it to 0.
    ErrorCode error = 1;
    guide.Open(path, error);
    ASSERT_EQ(error, 0);
    const GuidePosition start{b.OffsetOf(first), 1};
    const struct {
        std::optional<GuidePosition> kept;
        GuidePosition place;
        bool used;
    } cases[] = {
        {GuidePosition{b.OffsetOf(second), 3}, {b.OffsetOf(second), 3}, true},
        {std::nullopt, start, false},
        {GuidePosition{b.OffsetOf(second) + 27, 3}, start, false},  // inside an entry, in its text
        {GuidePosition{100, 2}, start, false},                     // in the header
        {GuidePosition{1 << 24, 2}, start, false},                 // past the end
        {GuidePosition{-5, 2}, start, false},
    };
    for (const auto& c : cases) {
        const OpeningPlace got = PlaceToOpen(guide, c.kept);
        EXPECT_EQ(got.Place, c.place) << (c.kept ? c.kept->Offset : 0);
        EXPECT_EQ(got.Kept, c.used);
    }

    // Where the guide is now is what it opens at next time.
    Settings s;
    // The remembered place is made of the current entry's offset and the selected line, so both
    // are set before the call.
    ASSERT_TRUE(guide.GoToEntry(b.OffsetOf(second)));
    guide.SelectedLine = 2;
    RememberGuidePlace(s, guide);
    ASSERT_EQ(s.Positions.Find(path), (GuidePosition{b.OffsetOf(second), 2}));
    EXPECT_EQ(PlaceToOpen(guide, s.Positions.Find(path)).Place, (GuidePosition{b.OffsetOf(second), 2}));
    // A guide that is not open leaves nothing behind.
    GuideFile closed;
    RememberGuidePlace(s, closed);
    EXPECT_EQ(s.Positions.size(), 1u);
}

TEST(HomeRules, AGuideAskedForAgainIsShownInTheWindowOfTheSameFile) {
    TempDir dir;
    test::GuideBuilder b;
    b.Menu("M", {{"x", test::Target::To(1)}});
    b.LongEntry({"x"});
    const std::string path = b.WriteTo(dir / "g.ng").string();
    std::filesystem::create_symlink(path, dir / "link.ng");
    // Written by the same builder, so its content equals that of g.ng; only the identity of the
    // file tells the two apart.
    const std::string other = b.WriteTo(dir / "other.ng").string();
    EXPECT_EQ(WindowShowing({other, path}, path), 1u);
    EXPECT_EQ(WindowShowing({other, (dir / "link.ng").string()}, path), 1u);  // another name, the same file
    EXPECT_EQ(WindowShowing({other}, path), std::nullopt);
    // A path that does not exist matches no window and must not throw.
    EXPECT_EQ(WindowShowing({other}, (dir / "gone.ng").string()), std::nullopt);
}

// Only the folder of the settings path counts; its file name is replaced, whatever it is.
TEST(HomeRules, TheBookmarksLiveBesideTheSettingsFileGiven) {
    EXPECT_EQ(BookmarksPathBeside("/c/lorikeet/LKT.INI"), std::filesystem::path("/c/lorikeet/bookmarks.tsv"));
}

}  // namespace
}  // namespace lorikeet
