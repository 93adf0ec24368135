/*
 * Checks that the build subcommand turns a source text into a guide file, or refuses and leaves
 * the disk as it was. Each test works in a temporary folder, runs the command through Cli() and
 * compares exit code and messages in full. Listing the folder afterwards is what shows that no
 * partial or temporary file stays behind. The exit code tells the faults apart: 1 for errors in
 * the source, 2 for wrong usage, 60 for a source that cannot be read and 3 for an output that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "CliRun.h"
#include "GuideBuilder.h"
#include "compiler/GuideCompiler.h"

namespace lorikeet {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::Cli;
using test::CliRun;

// A small source without faults: a title, a menu whose item leads to e, and the entry e itself.
// Tests that need an error take it from the arguments or the files, not from this text.
constexpr std::string_view Good = "@title Built\n@menu M\nEntry -> e\n@long e\nHello.\n";

// Sorted because a directory iterator gives names in no fixed order. Files of any kind are listed,
// so a leftover temporary file makes the comparison fail.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BuildCommand, WritesTheGuideAndNothingElse) {
    TempDir dir;
    test::WriteAll(dir / "guide.txt", std::string(Good));
    const CliRun r = Cli({"build", (dir / "guide.txt").string(), (dir / "guide.ng").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The same text compiled in memory. The file on disk must hold exactly these bytes, so the
    // command adds nothing of its own.
    const std::vector<std::uint8_t> compiled = CompileGuideSource(Good).File;
    EXPECT_EQ(test::ReadAll(dir / "guide.ng"), std::string(compiled.begin(), compiled.end()));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"guide.ng", "guide.txt"}));
    const CliRun info = Cli({"info", (dir / "guide.ng").string()});
    EXPECT_EQ(info.code, 0);
    EXPECT_NE(info.out.find("Title:   Built\n"), std::string::npos) << info.out;
}

TEST(BuildCommand, ARefusedSourceWritesNothing) {
    TempDir dir;
    test::WriteAll(dir / "bad.txt", "@long e\nok\n@see missing\n@long e\nx\n");
    test::WriteAll(dir / "old.ng", "the old guide");
    // The first output does not exist and must not appear; the second does and must keep its old
    // content.
    for (const char* output : {"new.ng", "old.ng"}) {
        const std::string source = (dir / "bad.txt").string();
        const CliRun r = Cli({"build", source, (dir / output).string()});
        EXPECT_EQ(r.code, 1);
        // Compiler errors are written as source:line: message, without the tool's name. The
        // closing line about the output has it.
        EXPECT_EQ(r.err, source + ":3: no entry is named \"missing\"\n" + source +
                             ":4: an entry named \"e\" is already on line 1\n"
                             "lorikeet-cli: " + (dir / output).string() + " was not written\n");
    }
    EXPECT_EQ(test::ReadAll(dir / "old.ng"), "the old guide");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"bad.txt", "old.ng"}));
}

TEST(BuildCommand, ReplacesAGuideWholeAndKeepsItsMode) {
    TempDir dir;
    test::WriteAll(dir / "guide.txt", std::string(Good));
    test::WriteAll(dir / "guide.ng", "old");
    // 0640 differs from the 0644 a new file gets under the usual umask, so the check below fails
    // if the mode is not carried over to the replacement.
    ASSERT_EQ(::chmod((dir / "guide.ng").c_str(), 0640), 0);
    ASSERT_EQ(Cli({"build", (dir / "guide.txt").string(), (dir / "guide.ng").string()}).code, 0);
    // Shows that the old content is gone: a guide file starts with the letters NG.
    EXPECT_EQ(test::ReadAll(dir / "guide.ng").substr(0, 2), "NG");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "guide.ng").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits together with setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Through a symbolic link the file it points to is replaced; the link stays.
    fs::create_directory(dir / "real");
    // The link is made before its target exists, which the system allows; the next line then
    // creates the target.
    fs::create_symlink(dir / "real" / "target.ng", dir / "link.ng");
    test::WriteAll(dir / "real" / "target.ng", "old");
    ASSERT_EQ(Cli({"build", (dir / "guide.txt").string(), (dir / "link.ng").string()}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.ng"));
    EXPECT_EQ(test::ReadAll(dir / "real" / "target.ng"), test::ReadAll(dir / "guide.ng"));
    // The folder of the target is the one to look in for leftovers, since that is where the file
    // was replaced.
    EXPECT_EQ(Names(dir / "real"), (std::vector<std::string>{"target.ng"}));
}

TEST(BuildCommand, TheSourceIsNeverOverwritten) {
    TempDir dir;
    const std::string source = (dir / "guide.txt").string();
    test::WriteAll(source, std::string(Good));
    // A hard link has a path of its own and is no symbolic link, so comparing or resolving names
    // would not reveal it. Together with the symbolic link and the path through ".", this requires
    // the command to recognise the file itself, whatever it is called.
    fs::create_hard_link(source, dir / "hard.ng");
    fs::create_symlink(source, dir / "soft.ng");
    for (const std::string& output : {source, (dir / "hard.ng").string(), (dir / "soft.ng").string(),
                                      (dir / "." / "guide.txt").string()}) {
        const CliRun r = Cli({"build", source, output});
        EXPECT_EQ(r.code, 2) << output;
        EXPECT_EQ(r.err, "lorikeet-cli: " + output + " is the source itself; the source is never overwritten\n");
    }
    // Four refused runs later the text is unchanged, so the file was not emptied before the check
    // either.
    EXPECT_EQ(test::ReadAll(source), Good);
}

TEST(BuildCommand, UsageAndFileFaults) {
    TempDir dir;
    test::WriteAll(dir / "guide.txt", std::string(Good));
    const std::string source = (dir / "guide.txt").string();
    // The relative names a.ng and b.ng occur only in cases refused for their arguments, so nothing
    // is written to the current folder. Later cases use full paths. /dev/null can be opened and
    // read, yet it is refused because a source has to be a regular file.
    const struct { std::vector<std::string> args; int code; std::string err; } cases[] = {
        {{"build"}, 2, "lorikeet-cli: build: SOURCE is required; see 'lorikeet-cli build --help'\n"},
        {{"build", source}, 2, "lorikeet-cli: build: OUTPUT is required; see 'lorikeet-cli build --help'\n"},
        {{"build", source, "a.ng", "b.ng"}, 2, "lorikeet-cli: build: one argument too many: 'b.ng'; see 'lorikeet-cli build --help'\n"},
        {{"build", "--force", source, "a.ng"}, 2, "lorikeet-cli: build: unknown option '--force'; see 'lorikeet-cli build --help'\n"},
        {{"build", (dir / "missing.txt").string(), (dir / "a.ng").string()}, 60,
         "lorikeet-cli: " + (dir / "missing.txt").string() + ": cannot be read: No such file or directory\n"},
        {{"build", dir.path().string(), (dir / "a.ng").string()}, 60,
         "lorikeet-cli: " + dir.path().string() + ": cannot be read: it is a folder\n"},
        {{"build", "/dev/null", (dir / "a.ng").string()}, 60,
         "lorikeet-cli: /dev/null: cannot be read: it is not a regular file\n"},
        {{"build", source, (dir / "no" / "such" / "a.ng").string()}, 3,
         "lorikeet-cli: " + (dir / "no" / "such" / "a.ng").string() + ": cannot be written: No such file or directory\n"},
        {{"build", source, dir.path().string()}, 3,
         "lorikeet-cli: " + dir.path().string() + ": cannot be written: it is a folder\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.size();
        EXPECT_EQ(r.err, c.err);
    }
    // None of the refused runs may have left an output or a temporary file.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"guide.txt"}));
    // After "--" a name may start with a dash.
    test::WriteAll(dir / "-dash.txt", std::string(Good));
    // The current folder belongs to the whole process. It is changed only around this one call and
    // put back before the checks, so that other tests do not run in a folder that is deleted.
    // Relative names are needed because a full path could not start with a dash.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    const CliRun dashed = Cli({"build", "--", "-dash.txt", "-dash.ng"});
    fs::current_path(cwd);
    EXPECT_EQ(dashed.code, 0) << dashed.err;
    EXPECT_TRUE(fs::exists(dir / "-dash.ng"));
}

TEST(BuildCommand, TheToolsUsageNamesBuild) {
    const CliRun r = Cli({"--help"});
    EXPECT_NE(r.out.find("build SOURCE OUTPUT.ng"), std::string::npos);
}

}  // namespace
}  // namespace lorikeet
