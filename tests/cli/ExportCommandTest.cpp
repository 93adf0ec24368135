/*
 * Drives the export subcommand through Cli() with an argument list and checks the exit code, the
 * text on both streams and what is left on disk. The fixture writes one guide into a temporary
 * folder before each test, and the output folders are made beside it. Steps inside a test share
 * that folder, so a later step often relies on files an earlier one left there, and the order of
 * the steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "../export/ExportFixture.h"
#include "cli/ExportCommand.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::Cli;
using test::CliRun;

// Counts direct children only, a subfolder as one. The iterator throws if the folder does not
// exist, so a test that calls this also fails when the export made no folder at all.
std::size_t FilesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class ExportCommandTest : public ::testing::Test {
protected:
    // The stem of this name matters: the md and txt exports name their single file after it, hence
    // hostile.md and hostile.txt below.
    void SetUp() override { guide = test::HostileGuide().Write(dir / "hostile.ng"); }
    TempDir dir;
    std::string guide;
};

TEST_F(ExportCommandTest, WritesEachFormSilently) {
    const struct { const char* format; std::size_t files; const char* one; } cases[] = {
        {"html", 7, "index.html"}, {"md", 1, "hostile.md"}, {"txt", 1, "hostile.txt"}};
    for (const auto& c : cases) {
        // The folder does not exist yet, so the export has to make it, and no --force is needed.
        const fs::path out = dir / c.format;
        const CliRun r = Cli({"export", "--format", c.format, guide, out.string()});
        EXPECT_EQ(r.code, 0) << c.format << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(r.err.empty());
        EXPECT_EQ(FilesIn(out), c.files) << c.format;
        EXPECT_TRUE(fs::is_regular_file(out / c.one)) << c.format;
    }
    // The options in any order, the format also as --format=.
    const CliRun r = Cli({"export", guide, "--force", (dir / "txt").string(), "--format=txt"});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ExportCommandTest, WrongUsageWritesNothing) {
    const std::string out = (dir / "out").string();
    // One output path serves every case here, and its absence is checked once after the loop.
    // "HTML" shows that format names match case; the doubled --format shows that a second one is
    // refused rather than replacing the first.
    const std::vector<std::vector<std::string>> cases = {
        {"export"},
        {"export", guide, out},
        {"export", "--format", "pdf", guide, out},
        {"export", "--format", "HTML", guide, out},
        {"export", "--format", "html", guide},
        {"export", "--format", "html", guide, out, "extra"},
        {"export", "--format", "html", "--format", "md", guide, out},
        {"export", "--format", "html", "--quiet", guide, out},
        {"export", "--format"},
    };
    for (const auto& args : cases) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 2) << args.size();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.err.rfind("lorikeet-cli: export: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("; see 'lorikeet-cli export --help'\n"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_NE(Cli({"--help"}).out.find("export --format html|md|txt [--force] GUIDE OUTDIR"), std::string::npos);
}

TEST_F(ExportCommandTest, ExitCodesForTheGuideAndForOutdir) {
    // 400 bytes of 'x' exist and can be read but are no guide, which separates exit code 80 from
    // the 60 of a missing file.
    test::WriteBytes(dir / "text.ng", test::Bytes(400, 'x'));
    const std::string out = (dir / "out").string();
    EXPECT_EQ(Cli({"export", "--format", "html", (dir / "missing.ng").string(), out}).code, 60);
    EXPECT_EQ(Cli({"export", "--format", "html", (dir / "text.ng").string(), out}).code, 80);
    EXPECT_FALSE(fs::exists(out));  // the guide is opened first

    fs::create_directory(out);
    test::WriteAll(fs::path(out) / "mine.txt", "mine");
    CliRun r = Cli({"export", "--format", "md", guide, out});
    EXPECT_EQ(r.code, ExportExit::NotEmpty);
    EXPECT_NE(r.err.find("already holds files; --force"), std::string::npos) << r.err;
    // Still one file: the refused export added nothing.
    EXPECT_EQ(FilesIn(out), 1u);
    EXPECT_EQ(Cli({"export", "--format", "md", "--force", guide, out}).code, 0);
    // mine.txt and the new hostile.md. With --force the export writes beside what is there and
    // does not empty the folder.
    EXPECT_EQ(FilesIn(out), 2u);
    EXPECT_EQ(test::ReadAll(fs::path(out) / "mine.txt"), "mine");

    r = Cli({"export", "--format", "md", "--force", guide, guide});
    EXPECT_EQ(r.code, ExportExit::NotWritten);
    EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
    // The parent "no" is missing too; the export makes the last folder of the path, not its
    // parents.
    r = Cli({"export", "--format", "md", guide, (dir / "no" / "such").string()});
    EXPECT_EQ(r.code, ExportExit::NotWritten);
    EXPECT_NE(r.err.find("cannot be made: No such file or directory"), std::string::npos) << r.err;

    // An export whose file would be the guide itself is wrong usage, and the guide stays.
    const std::string bytes = test::ReadAll(guide);
    r = Cli({"export", "--format", "txt", "--force", guide, dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.err;  // hostile.txt beside hostile.ng is no clash
    // A guide may have any extension. With this one, stem plus .txt gives back the input's own
    // path, and even --force must not allow that.
    fs::copy_file(guide, dir / "clash.txt");
    r = Cli({"export", "--format", "txt", "--force", (dir / "clash.txt").string(), dir.path().string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("clash.txt would replace the guide itself; nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadAll(dir / "clash.txt"), bytes);
}

}  // namespace
}  // namespace lorikeet
