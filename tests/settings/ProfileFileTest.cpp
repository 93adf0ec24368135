#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "GuideBuilder.h"
#include "settings/ProfileFile.h"

namespace lorikeet {
namespace {

using test::TempDir;
using namespace std::string_literals;

using test::ReadAll;
using test::WriteAll;

const std::string Sample =
    "stray=before any section\n"
    "; a comment line\n"
    "[General]\n"
    "  KeepAllOpen =  1  \n"
    "keepallopen=2\n"
    "Path=a=b = c\n"
    "Empty=\n"
    "NoEquals line\n"
    "Zero=ab\0cd\n"
    "\n"
    "[ general ]\n"
    "Second=x\n"
    "[Broken\n"
    "Hidden=1\n"
    "[Other]extra\n"
    "\tTabbed\t=\tv\t\n"s;

TEST(ProfileFile, LooksUpKeysAsTheClassicApiDoes) {
    ProfileFile p;
    p.Parse(Sample);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"General", "KeepAllOpen", "1"},    // blanks around key and value removed; first duplicate wins
        {"GENERAL", "KEEPALLOPEN", "1"},    // names match without regard to case
        {"General", "Path", "a=b = c"},     // the value is everything after the first '='
        {"General", "Empty", ""},           // present but empty
        {"General", "Zero", "ab"},          // a value ends at its first zero byte
        {"General", "Second", std::nullopt},  // a second section of the same name is never reached
        {"General", "NoEquals line", std::nullopt},
        {"General", "Hidden", std::nullopt},  // under an unclosed header, not under General
        {"Broken", "Hidden", std::nullopt},
        {"Other", "Tabbed", "v"},
        {"", "stray", std::nullopt},
        {"Missing", "KeepAllOpen", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(p.Find(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(p.GetString("General", "Missing", "dflt"), "dflt");
    EXPECT_EQ(p.GetString("General", "Empty", "dflt"), "");
    EXPECT_EQ(p.GetInt("General", "Missing", 7), 7);
    EXPECT_EQ(p.GetInt("General", "Path", 7), 0);  // present but not a number
}

TEST(ProfileFile, ParsesIntegersLikeTheClassicApi) {
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12", 12},   {"  -7", -7}, {"\t+5", 5}, {"12abc", 12}, {"abc", 0},     {"", 0},
        {"-", 0},     {"- 5", 0},   {"0x10", 0}, {"007", 7},    {"65536", 65536}, {"99999999999999999999999", big},
        {"-99999999999999999999999", -big},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ProfileFile::ParseInt(text), value) << text;
}

TEST(ProfileFile, WritingKeepsEveryOtherLine) {
    ProfileFile p;
    p.Parse("; kept\n[A]\nOne=1\nTwo=2\n\n[B]\nx=y\n");
    EXPECT_TRUE(p.WriteString("a", "ONE", "10"));  // rewritten in place
    EXPECT_TRUE(p.WriteString("A", "Three", "3"));  // appended to its section, before the blank line
    EXPECT_TRUE(p.WriteString("C", "New", "n"));    // a new section at the end
    EXPECT_EQ(p.Text(), "; kept\n[A]\nONE=10\nTwo=2\nThree=3\n\n[B]\nx=y\n[C]\nNew=n\n");
}

TEST(ProfileFile, KeepsCarriageReturnLineEnds) {
    ProfileFile p;
    p.Parse("[A]\r\nOne=1\r\n");
    EXPECT_EQ(p.Find("A", "One"), "1");
    p.WriteString("A", "Two", "2");
    EXPECT_EQ(p.Text(), "[A]\r\nOne=1\r\nTwo=2\r\n");
}

TEST(ProfileFile, RefusesWhatCannotStandOnOneLine) {
    ProfileFile p;
    p.Parse("[A]\nK=old\n");
    const std::string before = p.Text();
    const std::pair<const char*, std::string> bad[] = {
        {"K", "line\nbreak"}, {"K", "carriage\rreturn"}, {"K", std::string("zero\0byte", 9)},
        {"K=", "v"},          {"[K]", "v"},              {"", "v"},
        {" K", "v"},
    };
    for (const auto& [key, value] : bad) EXPECT_FALSE(p.WriteString("A", key, value)) << key;
    EXPECT_FALSE(p.WriteString("A]", "K", "v"));
    EXPECT_EQ(p.Text(), before);
}

TEST(ProfileFile, TextReproducesAnyFileItDoesNotChange) {
    std::mt19937 random(7);
    // With and without carriage returns, which lines keep as they were read.
    for (const std::string& alphabet : {std::string("[]= \tab;\n\0\xff", 12), std::string("[]= \tab\r\r\n\0", 12)}) {
        for (int round = 0; round < 300; ++round) {
            std::string bytes;
            const int n = static_cast<int>(random() % 200);
            for (int i = 0; i < n; ++i) bytes += alphabet[random() % alphabet.size()];
            bytes += '\n';
            ProfileFile p;
            p.Parse(bytes);
            ASSERT_EQ(p.Text(), bytes);
        }
    }
}

TEST(ProfileFile, SaveAndLoadGoThroughTheFile) {
    TempDir dir;
    const auto path = dir.path() / "sub" / "LKT.INI";  // the folder is made on the way
    ProfileFile p;
    EXPECT_TRUE(p.Load(path));  // a missing file is an empty profile
    p.WriteString("General", "KeepAllOpen", "1");
    ASSERT_TRUE(p.Save(path));
    EXPECT_EQ(ReadAll(path), "[General]\nKeepAllOpen=1\n");
    ProfileFile q;
    ASSERT_TRUE(q.Load(path));
    EXPECT_EQ(q.Find("general", "keepallopen"), "1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(ProfileFile, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const auto path = dir / "LKT.INI";
    const std::string old = "[General]\nKeepAllOpen=1\n";
    WriteAll(path, old);

    ProfileFile p;
    ASSERT_TRUE(p.Load(path));
    p.WriteString("Big", "Value", std::string(5000, 'x'));

    // Let the file system refuse everything past the first 100 bytes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100;
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = p.Save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadAll(path), old);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProfileFile, SaveFailsWhereNoFileCanBeMade) {
    TempDir dir;
    WriteAll(dir / "plain", "not a folder");
    ProfileFile p;
    p.WriteString("A", "B", "C");
    EXPECT_FALSE(p.Save(dir / "plain" / "LKT.INI"));
}

TEST(ProfileFile, ReplacesTheTargetOfALink) {
    TempDir dir;
    WriteAll(dir / "real.ini", "[A]\nB=1\n");
    std::filesystem::create_symlink(dir / "real.ini", dir / "LKT.INI");
    ProfileFile p;
    ASSERT_TRUE(p.Load(dir / "LKT.INI"));
    p.WriteString("A", "B", "2");
    ASSERT_TRUE(p.Save(dir / "LKT.INI"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LKT.INI"));
    EXPECT_EQ(ReadAll(dir / "real.ini"), "[A]\nB=2\n");
}

TEST(ProfileFile, AFolderOrAHugeFileIsNotRead) {
    TempDir dir;
    ProfileFile p;
    EXPECT_FALSE(p.Load(dir.path()));
    const auto huge = dir / "huge.ini";
    std::filesystem::resize_file((WriteAll(huge, "[A]\nB=1\n"), huge), ProfileFile::MaxFileSize + 1);
    EXPECT_FALSE(p.Load(huge));
    EXPECT_EQ(p.Find("A", "B"), std::nullopt);
}

// Keys that are data stand on a line whatever they hold and come back byte
// for byte, beside a classic section whose keys still match in any case.
TEST(ProfileFile, ExactKeysHoldAnyBytesAndReadBackAsThemselves) {
    const std::vector<std::string> keys{
        "/g/X.ng", "/g/x.ng", "a=b", "[head]", " lead", "trail\t", "%", "%41", "100%", "line\nbreak", "cr\r",
        std::string("zero\0byte", 9), "=", "\x7F\xFF", "%/g/a%3Db.ng",
    };
    ProfileFile f;
    f.Parse("[General]\nKeepAllOpen=1\n[Data]\n");
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(f.AppendString("Data", keys[i], std::to_string(i))) << i;
    EXPECT_FALSE(f.AppendString("Data", "", "x"));
    EXPECT_FALSE(f.AppendString("Data", "k", "two\nlines"));
    ProfileFile back;
    back.Parse(f.Text());
    const auto entries = back.ExactEntries("data");
    ASSERT_EQ(entries.size(), keys.size()) << f.Text();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(entries[i].Key, keys[i]) << i;
        EXPECT_EQ(entries[i].Value, std::to_string(i));
    }
    // One line a key, nothing that reads as a header, and the classic keys as they were.
    const std::string text = f.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<std::ptrdiff_t>(keys.size() + 3)) << text;
    EXPECT_EQ(back.GetInt("GENERAL", "keepallopen", 0), 1);
    EXPECT_NE(text.find("\n/g/X.ng=0\n/g/x.ng=1\n%a%3Db=2\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace lorikeet
