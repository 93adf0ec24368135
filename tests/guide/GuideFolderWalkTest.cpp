/*
 * Checks which names pass as guide files, then walks a folder where guide names also belong to a
 * folder, a pipe, a device and a broken link. The walk is drained by pairs of Next and Take, and
 * its summary is read afterwards. Sets are compared because a folder yields its names in no fixed
 * order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "GuideBuilder.h"
#include "guide/GuideFolderWalk.h"

namespace lorikeet {
namespace {

// The walk's order and limits are tried through its callers: the Guide
// Directory's scan and Search All Guides.
TEST(GuideFolderWalk, GuideFileNames) {
    // The case of the extension is ignored, and nothing is needed before the dot: ".ng" alone
    // passes.
    for (const char* yes : {"a.ng", "A.NG", "x.nG", ".ng", "two.dots.Ng"}) EXPECT_TRUE(IsGuideFileName(yes)) << yes;
    // The extension must end the name exactly, so the blank after "a.ng " is enough to refuse it.
    for (const char* no : {"ng", "a.ngo", "a.ngf", "a_ng", "a.n", "", "a.ng "}) EXPECT_FALSE(IsGuideFileName(no)) << no;
}

TEST(GuideFolderWalk, NamesOfGuidesThatAreNoFilesAreCountedAndNamed) {
    test::TempDir dir;
    const std::filesystem::path root = dir / "ng";
    std::filesystem::create_directories(root / "folder.ng");
    test::WriteAll(root / "good.ng", "NG");
    test::WriteAll(root / "folder.ng" / "inner.ng", "NG");
    // Opening a pipe for reading normally blocks until somebody writes, so the walk must sort this
    // one out by its type.
    ASSERT_EQ(::mkfifo((root / "pipe.ng").c_str(), 0600), 0);
    std::filesystem::create_symlink(root / "gone", root / "dangling.ng");
    std::filesystem::create_symlink("/dev/zero", root / "zero.ng");
    std::filesystem::create_symlink(root / "good.ng", root / "link.ng");
    test::WriteAll(root / "notes.txt", "");

    for (const bool recursive : {true, false}) {
        GuideFolderWalk walk(root.string(), ScanLimits{}, recursive);
        std::set<std::string> files;
        while (const GuideFolderFile* f = walk.Next()) {
            files.insert(f->Path);
            ASSERT_TRUE(walk.Take());
        }
        std::set<std::string> want = {(root / "good.ng").string(), (root / "link.ng").string()};
        // A folder with a guide's name is read as the folder it is as well.
        if (recursive) want.insert((root / "folder.ng" / "inner.ng").string());
        EXPECT_EQ(files, want);
        const std::set<std::pair<std::string, std::string_view>> notFiles = [&] {
            std::set<std::pair<std::string, std::string_view>> n;
            for (const NotAGuideFile& f : walk.Summary().NotFileNames) n.emplace(f.Path, f.What);
            return n;
        }();
        const std::set<std::pair<std::string, std::string_view>> wantNot = {
            {(root / "folder.ng").string(), "a folder"},
            {(root / "pipe.ng").string(), "a named pipe"},
            {(root / "dangling.ng").string(), "a link that leads nowhere"},
            {(root / "zero.ng").string(), "a device"},
        };
        EXPECT_EQ(notFiles, wantNot) << recursive;
        // Four in both modes: "folder.ng" counts even when the walk does not enter it.
        EXPECT_EQ(walk.Summary().NotFiles, 4u);
    }
}

}  // namespace
}  // namespace lorikeet
