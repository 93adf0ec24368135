// Where an export may write: only into the folder named, never through a link
// out of it, each file whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <algorithm>
#include <set>
#include <vector>

#include "ExportFixture.h"
#include "base/AtomicFile.h"
#include "export/ExportFolder.h"
#include "export/HtmlWriter.h"
#include "export/GuideExport.h"
#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Ends the process as SIGKILL ends a write at any moment: nothing of its own gets to tidy up.
void DieHere() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
}

// Runs `work` (which ends in DieHere) in a child process.
template <typename Work>
void KilledAfter(Work work) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

std::set<std::string> NamesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class ExportFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        guidePath = fixture.Write(dir / "hostile.ng");
        outside = dir / "outside";
        fs::create_directory(outside);
        WriteAll(outside / "secret", "keep me");
    }
    ExportResult ExportInto(ExportFolder& folder, ExportFormat format = ExportFormat::Html) {
        GuideFile guide;
        guide.Prepare();
        ErrorCode error = Error::None;
        guide.Open(guidePath, error);
        EXPECT_EQ(error, Error::None);
        folder.Protect(guidePath);
        ExportOptions options;
        options.Format = format;
        options.Name = ExportFileStem(guidePath);
        return ExportGuide(guide, options, folder);
    }

    TempDir dir;
    test::HostileGuide fixture;
    std::string guidePath;
    fs::path outside;
};

TEST_F(ExportFolderTest, AMissingFolderIsMadeAndOneThatHoldsFilesNeedsForce) {
    const fs::path out = dir / "new";
    ExportFolder folder;
    ASSERT_EQ(folder.Open(out, false), ExportFolder::Opened::Ready);
    ASSERT_EQ(ExportInto(folder).Status, ExportStatus::Written);
    EXPECT_EQ(NamesIn(out).size(), 7u);  // the stylesheet, the index and five pages, nothing else
    ExportFolder again;
    EXPECT_EQ(again.Open(out, false), ExportFolder::Opened::NotEmpty);
    // A folder made for an export that then stops goes again.
    ExportFolder stopped;
    ASSERT_EQ(stopped.Open(dir / "stopped", false), ExportFolder::Opened::Ready);
    ASSERT_TRUE(fs::is_directory(dir / "stopped"));
    stopped.Begin("x");
    stopped.Abandon();
    EXPECT_FALSE(fs::exists(dir / "stopped"));
    // A hidden file is a file too.
    const fs::path hidden = dir / "hidden";
    fs::create_directory(hidden);
    WriteAll(hidden / ".x", "");
    EXPECT_EQ(again.Open(hidden, false), ExportFolder::Opened::NotEmpty);
    // With force the files of the same names are replaced and the rest stay.
    WriteAll(hidden / "index.html", "old");
    ASSERT_EQ(again.Open(hidden, true), ExportFolder::Opened::Ready);
    ASSERT_EQ(ExportInto(again).Status, ExportStatus::Written);
    EXPECT_NE(ReadAll(hidden / "index.html"), "old");
    EXPECT_TRUE(fs::exists(hidden / ".x"));
}

TEST_F(ExportFolderTest, WhatCannotBeAFolderIsRefused) {
    ExportFolder folder;
    WriteAll(dir / "file", "x");
    EXPECT_EQ(folder.Open(dir / "file", true), ExportFolder::Opened::NotAFolder);
    EXPECT_EQ(folder.Open(dir / "no" / "parent", true), ExportFolder::Opened::NotMade);
    EXPECT_EQ(folder.Error(), ENOENT);
    EXPECT_FALSE(fs::exists(dir / "no"));
    // A link that leads nowhere is not made into a folder at its target.
    fs::create_symlink(dir / "missing", dir / "dangling");
    EXPECT_EQ(folder.Open(dir / "dangling", true), ExportFolder::Opened::Failed);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ExportFolderTest, LinksPlantedInsideAreReplacedNeverWrittenThrough) {
    const fs::path out = dir / "out";
    fs::create_directory(out);
    // Links under the export's own names, to a file and a folder outside.
    const std::string page = HtmlWriter::PageName(fixture.At(fixture.long1));
    fs::create_symlink(outside / "secret", out / "index.html");
    fs::create_symlink(outside / "secret", out / "lorikeet.css");
    fs::create_symlink(outside, out / page);
    // A hard link to a file outside.
    WriteAll(outside / "linked", "keep me too");
    fs::create_hard_link(outside / "linked", out / HtmlWriter::PageName(fixture.At(fixture.long2)));
    ExportFolder folder;
    ASSERT_EQ(folder.Open(out, true), ExportFolder::Opened::Ready);
    ASSERT_EQ(ExportInto(folder).Status, ExportStatus::Written);
    EXPECT_EQ(ReadAll(outside / "secret"), "keep me");
    EXPECT_EQ(ReadAll(outside / "linked"), "keep me too");
    EXPECT_EQ(NamesIn(outside), (std::set<std::string>{"secret", "linked"}));
    for (const char* name : {"index.html", "lorikeet.css"}) {
        EXPECT_FALSE(fs::is_symlink(out / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / page)));
}

TEST_F(ExportFolderTest, TheFolderOpenedIsTheOneWrittenWhateverItsNameComesToMean) {
    // A folder named through a link is the user's choice: it is followed.
    const fs::path real = dir / "real";
    fs::create_directory(real);
    fs::create_symlink(real, dir / "link");
    ExportFolder folder;
    ASSERT_EQ(folder.Open(dir / "link", false), ExportFolder::Opened::Ready);
    // Its name is then moved and a link to elsewhere put in its place: the files still go to the folder opened.
    fs::rename(real, dir / "moved");
    fs::remove(dir / "link");
    fs::create_symlink(outside, dir / "link");
    ASSERT_EQ(ExportInto(folder, ExportFormat::Text).Status, ExportStatus::Written);
    EXPECT_TRUE(fs::exists(dir / "moved" / "hostile.txt"));
    EXPECT_EQ(NamesIn(outside), (std::set<std::string>{"secret"}));
}

TEST_F(ExportFolderTest, NothingIsWrittenWhenAFileWouldReplaceTheGuideOrAFolderStandsInTheWay) {
    // The guide in the folder under the name its text export takes.
    const fs::path out = dir / "out";
    fs::create_directory(out);
    const fs::path guide = out / "hostile.txt";
    fs::copy_file(guidePath, guide);
    const std::string bytes = ReadAll(guide);
    guidePath = guide.string();
    ExportFolder folder;
    ASSERT_EQ(folder.Open(out, true), ExportFolder::Opened::Ready);
    EXPECT_EQ(ExportInto(folder, ExportFormat::Text).Status, ExportStatus::NotWritten);
    EXPECT_EQ(folder.ProtectedName(), "hostile.txt");
    EXPECT_EQ(ReadAll(guide), bytes);
    EXPECT_EQ(NamesIn(out), (std::set<std::string>{"hostile.txt"}));
    // A link to the guide under that name is replaced, and the guide stays.
    fs::rename(guide, dir / "guide.ng");
    guidePath = (dir / "guide.ng").string();
    fs::create_symlink(dir / "guide.ng", out / "guide.txt");
    ASSERT_EQ(folder.Open(out, true), ExportFolder::Opened::Ready);
    EXPECT_EQ(ExportInto(folder, ExportFormat::Text).Status, ExportStatus::Written);
    EXPECT_EQ(ReadAll(dir / "guide.ng"), bytes);
    EXPECT_FALSE(fs::is_symlink(out / "guide.txt"));
    // A folder under one of the names: no file of the export goes in.
    const fs::path html = dir / "html";
    fs::create_directories(html / HtmlWriter::PageName(fixture.At(fixture.long2)));
    ASSERT_EQ(folder.Open(html, true), ExportFolder::Opened::Ready);
    const ExportResult r = ExportInto(folder);
    EXPECT_EQ(r.Status, ExportStatus::NotWritten);
    EXPECT_EQ(r.Error, EISDIR);
    EXPECT_EQ(NamesIn(html).size(), 1u);
}

TEST(AtomicFolder, FilesTakeTheirNamesOnlyAtCommitAndNamesAreSingleComponents) {
    TempDir dir;
    AtomicFolder folder;
    ASSERT_TRUE(folder.Open(dir.path()));
    for (const char* bad : {"", ".", "..", "a/b", "../x"}) EXPECT_FALSE(folder.Begin(bad)) << bad;
    EXPECT_FALSE(folder.Begin(std::string_view("a\0b", 3)));
    ASSERT_TRUE(folder.Begin("one"));
    ASSERT_TRUE(folder.Append("first "));
    ASSERT_TRUE(folder.Append("file"));
    EXPECT_FALSE(folder.Begin("two"));  // one file at a time
    ASSERT_TRUE(folder.End());
    ASSERT_TRUE(folder.Begin("two"));
    ASSERT_TRUE(folder.End());
    // Until Commit only hidden temporary files stand there.
    for (const std::string& name : NamesIn(dir.path())) EXPECT_EQ(name[0], '.') << name;
    ASSERT_TRUE(folder.Commit());
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"one", "two"}));
    EXPECT_EQ(ReadAll(dir / "one"), "first file");
    // Abandoned, and dropped with the object: the folder stays as it was.
    ASSERT_TRUE(folder.Begin("three"));
    folder.Abandon();
    {
        AtomicFolder other;
        ASSERT_TRUE(other.Open(dir.path()));
        ASSERT_TRUE(other.Begin("four"));
        ASSERT_TRUE(other.Append("x"));
    }
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"one", "two"}));
}

// A set killed before its renames leaves the old files; one killed among them
// is finished by the next Open, so the folder ends with the new set whole.
TEST(AtomicFolder, AKilledSetLeavesTheOldFilesOrTheNewOnesAndNothingElse) {
    TempDir dir;
    const auto writeNewSet = [&] {
        AtomicFolder folder;
        if (!folder.Open(dir.path())) return;
        for (const char* name : {"a", "b", "c"}) {
            folder.Begin(name);
            folder.Append(std::string("new ") + name);
            folder.End();
        }
        DieHere();
    };
    for (bool amongTheRenames : {false, true}) {
        SCOPED_TRACE(amongTheRenames);
        for (const char* name : {"a", "b"}) WriteAll(dir / name, std::string("old ") + name);
        fs::remove(dir / "c");
        WriteAll(dir / "mine", "the user's");
        KilledAfter(writeNewSet);
        std::vector<fs::path> staging;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string()[0] == '.') staging.push_back(e.path());
        ASSERT_EQ(staging.size(), 1u);
        if (amongTheRenames) {
            // Where a kill after the flush and the first rename leaves it.
            std::string done = staging[0].filename().string();
            done.replace(0, done.find('.', 1), ".lorikeet-done");
            fs::rename(staging[0], dir / done);
            fs::rename(dir / done / "a", dir / "a");
        }
        EXPECT_EQ(ReadAll(dir / "b"), "old b");

        AtomicFolder next;
        ASSERT_TRUE(next.Open(dir.path()));
        std::set<std::string> expected{"a", "b", "mine"};
        if (amongTheRenames) expected.insert("c");
        EXPECT_EQ(NamesIn(dir.path()), expected);
        const std::string age = amongTheRenames ? "new " : "old ";
        EXPECT_EQ(ReadAll(dir / "a"), age + "a");
        EXPECT_EQ(ReadAll(dir / "b"), age + "b");
        EXPECT_EQ(next.Finished(), amongTheRenames ? 2 : 0);
        EXPECT_EQ(ReadAll(dir / "mine"), "the user's");
    }
    // A set still being written is left alone by an Open beside it.
    AtomicFolder running;
    ASSERT_TRUE(running.Open(dir.path()));
    ASSERT_TRUE(running.Begin("d"));
    const std::size_t before = NamesIn(dir.path()).size();
    AtomicFolder beside;
    ASSERT_TRUE(beside.Open(dir.path()));
    EXPECT_EQ(NamesIn(dir.path()).size(), before);
    ASSERT_TRUE(running.Commit());
    EXPECT_EQ(ReadAll(dir / "d"), "");
    for (const std::string& name : NamesIn(dir.path())) EXPECT_NE(name[0], '.') << name;
}

TEST_F(ExportFolderTest, AFolderHoldingOnlyAKilledExportsLeftoversCountsAsEmpty) {
    const fs::path out = dir / "made";
    KilledAfter([&] {
        ExportFolder folder;
        if (folder.Open(out, false) != ExportFolder::Opened::Ready) return;
        folder.Begin("one.html");
        folder.Append("part");
        folder.End();
        folder.Begin("two.html");
        folder.Append("half");
        DieHere();
    });
    ASSERT_FALSE(NamesIn(out).empty());
    ExportFolder folder;
    ASSERT_EQ(folder.Open(out, false), ExportFolder::Opened::Ready);
    EXPECT_TRUE(NamesIn(out).empty());
    ASSERT_EQ(ExportInto(folder).Status, ExportStatus::Written);
    for (const std::string& name : NamesIn(out)) EXPECT_NE(name[0], '.') << name;
}

}  // namespace
}  // namespace lorikeet
