/*
 * Runs the search subcommand over small guides made with GuideBuilder and compares its output with
 * text assembled from the same builder's record offsets. A reported line reads
 * path:offset:line:text, and the exit code is 0 for a hit, 1 for none and 2 when something went
 * wrong, even if other guides had hits. The fixture's guide holds the same records wherever it is
 * written, so one set of offsets serves all its copies. The last test parses a command line itself
 * and calls SearchCommand directly, because it has to set the number of workers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "CliRun.h"
#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "base/ErrorCode.h"
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/SearchCommand.h"
#include "search/TextMatcher.h"

namespace lorikeet {
namespace {

using test::GuideBuilder;
using test::LongEntryOptions;
using test::Target;
using test::TempDir;

using test::Cli;
using test::CliRun;

// Records: 0 menu, 1 short entry, 2 long entry with See Also, 3 an entry no link reaches.
GuideBuilder Guide() {
    // The order of these calls fixes the record numbers that Target::To and OffsetOf use, so a
    // record added in between shifts the expectations of many tests.
    GuideBuilder b;
    b.Title("Search me");
    b.Menu("M", {{"Index", Target::To(1)}});
    // Text is given as the guide stores it: ^B switches bold, and the bytes 82 and 90 are é and É
    // in code page 437. The tests expect the codes gone and the letters in UTF-8.
    b.ShortEntry({{"^Bindex^B of things", Target::To(2)}, {"caf\x82 and CAF\x90", Target::At(0)}});
    LongEntryOptions o;
    o.seeAlso = {{"Index of all", Target::To(1)}};
    // FF 03 stands for a run of three spaces. With the space typed before it the printed line has
    // four between "long" and "index". The word occurs twice in this line so that lines and hits
    // can be told apart.
    b.LongEntry({"a long \xFF\x03index, index", "int printf(x)"}, o);
    b.LongEntry({"orphan index"});
    return b;
}

class SearchCommandTest : public ::testing::Test {
protected:
    void SetUp() override { path = guide.WriteTo(dir / "g.ng").string(); }
    // The prefix of a matching line for the fixture's guide, up to the colon after the record's
    // offset. The caller appends the line number within the entry, counted from 1, and the text.
    std::string At(int record) const { return path + ":" + std::to_string(guide.OffsetOf(record)) + ":"; }

    TempDir dir;
    // Built anew for each test. OffsetOf is asked of this object after WriteTo has run in SetUp.
    GuideBuilder guide = Guide();
    std::string path;
};

TEST_F(SearchCommandTest, OneLinePerMatchingLineAsShowPlainPrintsIt) {
    // Without options the pattern is plain text and case counts, so "Index of all" among the See
    // Also lines is not reported here.
    const CliRun r = Cli({"search", "index", path});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, At(1) + "1:index of things\n" +                // codes decoded
                         At(2) + "1:a long    index, index\n" +     // space runs expanded; two hits, one line
                         At(3) + "1:orphan index\n");               // reached by no link
    // The line is what show --plain prints, See Also lines included.
    const CliRun show = Cli({"show", "--plain", path, std::to_string(guide.OffsetOf(2))});
    EXPECT_NE(show.out.find("a long    index, index\n"), std::string::npos);
    EXPECT_EQ(Cli({"search", "-i", "INDEX OF", path}).out, At(1) + "1:index of things\n" + At(2) + "5:          Index of all\n");
}

TEST_F(SearchCommandTest, OptionsForCaseWordsAndRegularExpressions) {
    // The expected text also decides the exit code: an empty one means 1, no match. The cases with
    // -x rely on that, since a pattern mistaken for an option would end in 2. With -w, "print"
    // fails because it is only part of "printf", and "(x)" fails because the letter f stands
    // directly before it. With -F the brackets are literal characters.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"caf\u00e9"}, At(1) + "2:caf\u00e9 and CAF\u00c9\n"},
        {{"-i", "caf\u00e9"}, At(1) + "2:caf\u00e9 and CAF\u00c9\n"},
        {{"-w", "int"}, At(2) + "2:int printf(x)\n"},
        {{"-w", "print"}, ""},
        {{"-w", "(x)"}, ""},
        {{"-E", "pr[a-z]+f\\("}, At(2) + "2:int printf(x)\n"},
        {{"-iwE", "ORPHAN\\s+\\w+"}, At(3) + "1:orphan index\n"},
        {{"-E", "-i", "x\\)$"}, At(2) + "2:int printf(x)\n"},
        {{"-F", "pr[a-z]"}, ""},
        {{"--", "-x"}, ""},
        {{"-e", "-x"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"search"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The guide goes last, after the pattern, which also keeps it behind a "--" among the
        // case's arguments.
        args.push_back(path);
        const CliRun r = Cli(args);
        EXPECT_EQ(r.out, c.out) << c.args.back();
        EXPECT_EQ(r.code, c.out.empty() ? 1 : 0) << c.args.back();
    }
}

TEST_F(SearchCommandTest, JsonLinesAsRipgrepPrintsThemWithByteOffsets) {
    // The capital É in the pattern has to find é as well, so folding case covers more than ASCII.
    // Offsets count bytes of the UTF-8 text: "café" takes 5, " and " another 5, so the second hit
    // runs from 10 to 15. Three entries are counted as searched although the guide has four
    // records, because the menu is not one.
    const CliRun r = Cli({"search", "--json", "-i", "CAF\u00c9", path});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string p = "\"path\":\"" + path + "\"";
    EXPECT_EQ(r.out, "{\"type\":\"begin\"," + p + "}\n"
                     "{\"type\":\"match\"," + p + ",\"offset\":" + std::to_string(guide.OffsetOf(1)) +
                     ",\"line\":2,\"text\":\"caf\u00e9 and CAF\u00c9\",\"submatches\":[{\"start\":0,\"end\":5,"
                     "\"match\":\"caf\u00e9\"},{\"start\":10,\"end\":15,\"match\":\"CAF\u00c9\"}]}\n"
                     "{\"type\":\"end\"," + p + ",\"stats\":{\"entries_searched\":3,\"matched_lines\":1,\"matches\":2}}\n"
                     "{\"type\":\"summary\",\"stats\":{\"searches\":1,\"searches_with_match\":1,\"entries_searched\":3,"
                     "\"matched_lines\":1,\"matches\":2}}\n");
    // A guide without a hit gets no begin and end lines; only the summary is printed, and it still
    // counts the guide as searched.
    EXPECT_EQ(Cli({"search", "--json", "nothing", path}).out,
              "{\"type\":\"summary\",\"stats\":{\"searches\":1,\"searches_with_match\":0,\"entries_searched\":3,"
              "\"matched_lines\":0,\"matches\":0}}\n");
    // A file name that is not UTF-8 is given as its bytes in base64, as ripgrep gives it.
    const std::string odd = (dir / "caf\xE9.ng").string();
    guide.WriteTo(odd);
    const CliRun o = Cli({"search", "--json", "orphan", odd});
    ASSERT_EQ(o.code, 0) << o.err;
    // The whole path of the file, not just its folder, since the output encodes the path as a
    // whole.
    const std::string folder = dir.path().string() + "/caf\xE9.ng";
    // Base64 worked out here, independently of the command's own encoder. Three bytes make 24
    // bits, cut into four digits of 6 bits from the top. A last group of n bytes gives n + 1
    // digits and is filled up with '=': one byte left over gives two digits and "==". Missing
    // bytes count as zero in the shift.
    std::string base64;
    {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < folder.size(); i += 3) {
            const std::size_t n = std::min<std::size_t>(3, folder.size() - i);
            unsigned v = 0;
            for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(folder[i + k]) : 0u);
            for (std::size_t k = 0; k < 4; ++k) base64 += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
        }
    }
    EXPECT_EQ(o.out.rfind("{\"type\":\"begin\",\"path\":{\"bytes\":\"" + base64 + "\"}}\n", 0), 0u) << o.out;
}

TEST_F(SearchCommandTest, CountListQuietAndMaxCountAsGrepHasThem) {
    const std::string other = guide.WriteTo(dir / "h.ng").string();
    // The limit of -m holds for each guide separately, which is why "-m 1" still prints a line
    // from both. With -c a guide without hits gets no line at all, not a count of 0. -q prints
    // nothing, so the exit code is its only answer, and -m0 counts as nothing found.
    const struct {
        std::vector<std::string> args;
        std::string out;
        int code;
    } cases[] = {
        {{"-c", "index"}, path + ":3\n" + other + ":3\n", 0},     // matching lines, not hits
        {{"-c", "-m", "2", "index"}, path + ":2\n" + other + ":2\n", 0},
        {{"-c", "nowhere"}, "", 1},
        {{"-l", "orphan"}, path + "\n" + other + "\n", 0},
        {{"-q", "orphan"}, "", 0},
        {{"-q", "nowhere"}, "", 1},
        {{"-m", "1", "index"}, At(1) + "1:index of things\n" + other + ":" + std::to_string(guide.OffsetOf(1)) + ":1:index of things\n", 0},
        {{"-m0", "index"}, "", 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"search"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Both guides hold the same records, so the expected output is the same block twice, in
        // the order of the arguments.
        args.push_back(path);
        args.push_back(other);
        const CliRun r = Cli(args);
        EXPECT_EQ(r.out, c.out) << c.args[0] << c.args[1];
        EXPECT_EQ(r.code, c.code) << c.args[0];
    }
}

TEST_F(SearchCommandTest, ContextLinesStayInTheirEntryWithGrepsSeparators) {
    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    b.LongEntry({"one", "two hit", "three", "four", "five", "six hit", "seven"});
    b.LongEntry({"hit alone"});
    const std::string g = b.WriteTo(dir / "ctx.ng").string();
    // A matching line has colons between its fields, a context line dashes. Both prefixes stop
    // after the offset, so each expected line starts its own rest with the matching sign.
    const std::string a = g + ":" + std::to_string(b.OffsetOf(1)), ac = g + "-" + std::to_string(b.OffsetOf(1));
    const std::string second = g + ":" + std::to_string(b.OffsetOf(2));
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-A", "1"}, a + ":2:two hit\n" + ac + "-3-three\n--\n" + a + ":6:six hit\n" + ac + "-7-seven\n--\n" + second + ":1:hit alone\n"},
        {{"-B2"}, ac + "-1-one\n" + a + ":2:two hit\n--\n" + ac + "-4-four\n" + ac + "-5-five\n" + a + ":6:six hit\n--\n" + second + ":1:hit alone\n"},
        // Groups that touch are one group; context never leaves the entry.
        {{"-C", "2"}, ac + "-1-one\n" + a + ":2:two hit\n" + ac + "-3-three\n" + ac + "-4-four\n" + ac + "-5-five\n" + a +
                          ":6:six hit\n" + ac + "-7-seven\n--\n" + second + ":1:hit alone\n"},
        {{"-C1", "-m1"}, ac + "-1-one\n" + a + ":2:two hit\n" + ac + "-3-three\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"search"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("hit");
        args.push_back(g);
        const CliRun r = Cli(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
}

TEST_F(SearchCommandTest, FoldersAreSearchedForGuidesInAnyCaseInPathOrder) {
    // Order is by path below the folder: "b.NG", then the name starting with "c", then "sub/a.Ng".
    // The guide named separately follows, as the second argument.
    std::filesystem::create_directories(dir / "f" / "sub");
    const std::string a = guide.WriteTo(dir / "f" / "b.NG").string();
    const std::string b = guide.WriteTo(dir / "f" / "sub" / "a.Ng").string();
    // Paths are bytes: a name that is not UTF-8 comes out as it is.
    const std::string odd = guide.WriteTo(dir / "f" / "c \xFF.ng").string();
    // Has no guide extension. Were it opened as a guide, it would be reported as unreadable and
    // the exit code would be 2 instead of 0.
    test::WriteAll(dir / "f" / "index.txt", "index");
    const CliRun r = Cli({"search", "orphan", (dir / "f").string(), path});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string tail = ":" + std::to_string(guide.OffsetOf(3)) + ":1:orphan index\n";
    EXPECT_EQ(r.out, a + tail + odd + tail + b + tail + path + tail);
}

TEST_F(SearchCommandTest, AFolderCutShortByTheLimitsIsReportedAndTheExitIsTwo) {
    // Folders 33 deep, one below the deepest a walk reads.
    std::filesystem::path deep = dir / "f";
    for (int i = 0; i < 33; ++i) deep /= "d";
    std::filesystem::create_directories(deep);
    const std::string near = guide.WriteTo(dir / "f" / "d" / "near.ng").string();
    guide.WriteTo(deep / "far.ng");
    const CliRun r = Cli({"search", "orphan", (dir / "f").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, near + ":" + std::to_string(guide.OffsetOf(3)) + ":1:orphan index\n");
    // The message names the folder given on the command line, not the one where the walk stopped,
    // and comes once.
    EXPECT_EQ(r.err, "lorikeet-cli: " + (dir / "f").string() + ": too large to search whole; only part of it was searched\n");
}

TEST_F(SearchCommandTest, UnreadableGuidesAreReportedTheOthersSearchedAndTheExitIsTwo) {
    const test::Bytes whole = guide.Build();
    std::filesystem::create_directories(dir / "f");
    // Four bytes short, so the damage falls in record 3, the last one. That is also the only
    // record with "orphan" in it, so this guide adds an error and no hit; the error gives the
    // offset where that record starts.
    test::WriteBytes(dir / "f" / "cut.ng", test::Bytes(whole.begin(), whole.end() - 4));
    test::WriteAll(dir / "f" / "text.ng", std::string(400, 't'));
    guide.WriteTo(dir / "f" / "good.ng");
    const std::string missing = (dir / "missing.ng").string();
    const CliRun r = Cli({"search", "orphan", (dir / "f").string(), missing});
    EXPECT_EQ(r.code, 2);
    // The cut guide's entries before the cut are searched.
    EXPECT_NE(r.out.find((dir / "f" / "good.ng").string() + ":"), std::string::npos);
    // Errors come in the order the guides are searched: the folder's by path, then the missing
    // file. Only the damaged guide's message has an offset, and the missing file shows the
    // system's own text for the fault.
    EXPECT_EQ(r.err, "lorikeet-cli: " + (dir / "f" / "cut.ng").string() + ": error 70: " +
                         std::string(ErrorText(Error::FileDamaged)) + " (at offset " +
                         std::to_string(guide.OffsetOf(3)) + ")\n" +
                         "lorikeet-cli: " + (dir / "f" / "text.ng").string() + ": error 80: " +
                         std::string(ErrorText(Error::NotAGuide)) + "\n" +
                         "lorikeet-cli: " + missing + ": error 60: " + "No such file or directory\n");
    // Nothing found and a guide unreadable: still 2.
    EXPECT_EQ(Cli({"search", "nowhere", path, missing}).code, 2);
}

TEST_F(SearchCommandTest, NamesOfGuidesThatAreNoFilesAreReportedAndTheExitIsTwo) {
    std::filesystem::create_directories(dir / "f");
    guide.WriteTo(dir / "f" / "good.ng");
    // Opening a pipe for reading normally waits until someone writes to it. The command has to
    // look at the kind of file first, or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "f" / "pipe.ng").c_str(), 0600), 0);
    // The name ends in .ng but its target does not exist. It must be reported, not passed over
    // like files with other extensions.
    std::filesystem::create_symlink(dir / "gone", dir / "f" / "dangling.ng");
    const CliRun r = Cli({"search", "orphan", (dir / "f").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find((dir / "f" / "good.ng").string() + ":"), std::string::npos);
    EXPECT_NE(r.err.find("lorikeet-cli: " + (dir / "f" / "pipe.ng").string() + ": not a guide file but a named pipe\n"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("lorikeet-cli: " + (dir / "f" / "dangling.ng").string() +
                         ": not a guide file but a link that leads nowhere\n"),
              std::string::npos) << r.err;
}

TEST_F(SearchCommandTest, MessagesShowAPathsControlCharactersEscaped) {
    // Escape, "]0;", a text and a bell make a terminal change its window title, and the newline
    // would split the message in two. Printed raw, the file name could act on the user's terminal,
    // so messages must show such bytes as \xNN.
    const std::string missing = (dir / "a\x1B]0;owned\x07\nb.ng").string();
    const std::string shown = (dir / "a\\x1B]0;owned\\x07\\x0Ab.ng").string();
    EXPECT_EQ(Cli({"search", "x", missing}).err,
              "lorikeet-cli: " + shown + ": error 60: No such file or directory\n");
    // The info command words the error differently, without its number, but has to escape the path
    // in the same way.
    EXPECT_EQ(Cli({"info", missing}).err, "lorikeet-cli: " + shown + ": No such file or directory\n");
}

TEST_F(SearchCommandTest, PatternErrorsExitWithTwo) {
    const CliRun bad = Cli({"search", "-E", "ab(c", path});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    // The pattern has four characters; position 5 is the place just after them, where the
    // parenthesis was still missing.
    EXPECT_EQ(bad.err, "lorikeet-cli: Error in the regular expression at character 5: missing closing parenthesis\n");
    // An empty pattern is an error too, not one that matches every line.
    EXPECT_EQ(Cli({"search", "", path}).code, 2);

    GuideBuilder b;
    b.Menu("M", {{"x", Target::To(1)}});
    // (a|aa)+ can split 90 letters in an exponential number of ways, and the "!" makes the $ fail
    // after each of them. A matcher that tries them one after the other would not finish in useful
    // time, so it has to give up with an error.
    b.LongEntry({std::string(90, 'a') + "!", "aaa"});
    const std::string heavy = b.WriteTo(dir / "heavy.ng").string();
    // The second guide is searched after the first was given up. It adds nothing to the messages,
    // so the whole error text is the one line about the heavy guide.
    const CliRun complex = Cli({"search", "-E", "(a|aa)+$", heavy, path});
    EXPECT_EQ(complex.code, 2);
    EXPECT_EQ(complex.err, "lorikeet-cli: " + heavy + ": " + std::string(TextMatcher::TooComplexMessage) + "\n");
}

// Large guides are searched in parts on several workers: whatever is asked,
// what comes out is what one worker searching them whole gives, byte for byte.
TEST(SearchCommandInParts, GivesWhatOneWorkerGives) {
    TempDir dir;
    const std::filesystem::path folder = dir / "f";
    std::filesystem::create_directories(folder);
    const GuideBuilder large = test::LargeGuide(150, 20);  // about 350 KB: parts
    large.WriteTo(folder / "a.ng");
    const test::Bytes whole = large.Build();
    // Cut short: the walk ends in an error in its last part.
    test::WriteBytes(folder / "c.ng", test::Bytes(whole.begin(), whole.end() - 100));
    Guide().WriteTo(folder / "d.ng");

    // Covers the output forms in which the joining of parts could show: running counts, JSON
    // statistics, context groups, colour codes, and -m and -q, which can stop early. The -E case
    // brings its own pattern.
    const std::vector<std::vector<std::string>> options = {
        {},         {"-c"},        {"--json"}, {"-C", "2"}, {"-A", "1", "--json"}, {"-B", "3"},
        {"-i"},     {"--color=always"},        {"-l"},      {"-q"},                {"-m", "5"},
        {"-E", "Function_1[0-9]\\(\\)"},
    };
    for (const std::vector<std::string>& o : options) {
        for (const std::string pattern : {"Function_99()", "underlined text", "index", "nowhere"}) {
            std::vector<std::string> args = {"search"};
            args.insert(args.end(), o.begin(), o.end());
            // The list for -E already ends in its pattern, so another one here would be taken for
            // a path. That case simply runs the same search four times.
            if (o.empty() || o[0] != "-E") args.push_back(pattern);
            args.push_back(folder.string());
            std::ostringstream none;
            int code = 0;
            // Parsed once and run twice, so the two runs differ in nothing but the number of
            // workers. Any parse message lands in the stream shown by the assertion below.
            std::optional<CommandLine> line = ParseCommandLine(args, none, none, code);
            ASSERT_TRUE(line) << none.str();
            // Sets the worker count on the shared command line before each run. The streams are
            // new each time, so nothing from the first run can leak into the second.
            const auto run = [&](unsigned threads, std::string& out, std::string& err) {
                line->Search.Threads = threads;
                std::ostringstream o1, e1;
                // A default environment is passed instead of the one the tests run in.
                const int c = SearchCommand(line->Search, CliEnvironment{}, o1, e1);
                out = o1.str();
                err = e1.str();
                return c;
            };
            std::string out1, err1, out4, err4;
            const int one = run(1, out1, err1);
            const int four = run(4, out4, err4);
            const std::string what = ::testing::PrintToString(args);
            EXPECT_EQ(four, one) << what;
            EXPECT_EQ(out4, out1) << what;
            EXPECT_EQ(err4, err1) << what;
            // The cut guide's error is there, once.
            if (o.empty()) {
                EXPECT_NE(err1.find("c.ng: error 70"), std::string::npos) << err1;
            }
        }
    }
}

}  // namespace
}  // namespace lorikeet
