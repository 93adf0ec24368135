#include <gtest/gtest.h>

#include <random>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "GuideBuilder.h"
#include "SampleGuides.h"
#include "search/EntryText.h"
#include "search/GuideScan.h"
#include "search/TextMatcher.h"

namespace lorikeet {
namespace {

constexpr MatchOptions Literal{true, false, false};
constexpr MatchOptions Caseless{false, false, false};
constexpr MatchOptions Words{true, true, false};
constexpr MatchOptions Regex{true, false, true};

TextMatcher Compiled(std::string_view pattern, MatchOptions options) {
    MatchError error;
    std::optional<TextMatcher> m = TextMatcher::Compile(pattern, options, error);
    EXPECT_TRUE(m) << pattern << ": " << error.Message;
    return m ? std::move(*m) : *TextMatcher::Compile("?", Literal, error);
}

// Every hit in `text`, as [start, end) characters.
std::vector<TextHit> Hits(std::string_view pattern, MatchOptions options, std::string_view text) {
    TextMatcher m = Compiled(pattern, options);
    std::vector<TextHit> hits;
    TextHit hit;
    for (std::size_t from = 0; m.Find(text, from, hit) == MatchResult::Found; from = hit.End) hits.push_back(hit);
    return hits;
}

using H = std::vector<TextHit>;

TEST(TextMatcher, FindsLiteralsAsTheyAreInCharacters) {
    const struct {
        std::string pattern;
        MatchOptions options;
        std::string text;
        H hits;
    } cases[] = {
        // Regular expression characters in a literal stand for themselves.
        {"a.c", Literal, "abc a.c", {{4, 7}}},
        {"(x)", Literal, "f(x) (x)", {{1, 4}, {5, 8}}},
        {"\\E", Literal, "a\\Eb", {{1, 3}}},
        // Positions count characters, not bytes.
        {"b", Literal, "\u00e9\u2502b", {{2, 3}}},
        {"\u2502", Literal, "a\u2502\u2502", {{1, 2}, {2, 3}}},
        // Case folds beyond ASCII, and only when asked.
        {"CAF\u00c9", Caseless, "le caf\u00e9", {{3, 7}}},
        {"caf\u00e9", Caseless, "CAF\u00c9!", {{0, 4}}},
        {"CAF\u00c9", Literal, "le caf\u00e9", {}},
        {"\u0416", Caseless, "\u0436\u0416", {{0, 1}, {1, 2}}},
        // Hits do not overlap: the search goes on after each.
        {"aa", Literal, "aaaaa", {{0, 2}, {2, 4}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Hits(c.pattern, c.options, c.text), c.hits) << c.pattern << " in " << c.text;

    // A literal matched as it is is found by its bytes: the hits are the regular expression engine's.
    std::mt19937 rng(5);
    static const std::string pieces[] = {"a", "b", "\u00e9", "\u00c9", "\u2502", " "};
    const auto random = [&](std::size_t most) {
        std::string t;
        for (std::size_t n = 1 + rng() % most; n > 0; --n) t += pieces[rng() % std::size(pieces)];
        return t;
    };
    for (int i = 0; i < 500; ++i) {
        const std::string pattern = random(3), text = random(12);
        EXPECT_EQ(Hits(pattern, Literal, text), Hits("\\Q" + pattern + "\\E", {true, false, true}, text))
            << pattern << " in " << text;
    }
}

TEST(TextMatcher, WholeWordsNeedNoWordCharacterOnEitherSide) {
    const struct {
        std::string pattern;
        MatchOptions options;
        std::string text;
        H hits;
    } cases[] = {
        {"int", Words, "int print int_x (int)", {{0, 3}, {17, 20}}},
        // A literal that starts or ends with a non-word character.
        {"(x)", Words, "f(x) (x) (x)y", {{5, 8}}},
        {"-v", Words, "a -v b-v -vv", {{2, 4}}},
        {"x.", Words, "x. x.y", {{0, 2}}},
        // Letters beyond ASCII are word characters.
        {"caf", Words, "caf\u00e9 caf", {{5, 8}}},
        {"\u00e9t\u00e9", {false, true, false}, "\u00c9T\u00c9 d\u00e9t\u00e9", {{0, 3}}},
        // Regular expressions too, the whole alternation inside.
        {"ab|abc", {true, true, true}, "abc ab", {{0, 3}, {4, 6}}},
        {"[0-9]+", {true, true, true}, "a1 22 3b", {{3, 5}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Hits(c.pattern, c.options, c.text), c.hits) << c.pattern << " in " << c.text;
}

TEST(TextMatcher, RegularExpressionsTakePcre2Syntax) {
    EXPECT_EQ(Hits("\\bLine \\d+\\b", Regex, "Line 12, Line x, Line 3"), (H{{0, 7}, {17, 23}}));
    EXPECT_EQ(Hits("^\\s*#", Regex, "  # x #"), (H{{0, 3}}));
    EXPECT_EQ(Hits("(?i)\u00c9", Regex, "\u00e9"), (H{{0, 1}}));
    EXPECT_EQ(Hits("\\p{Lu}+", Regex, "ab\u00c9\u00c9c"), (H{{2, 4}}));
    // Empty hits are never given, so an empty match moves on.
    EXPECT_EQ(Hits("x*", Regex, "axxb"), (H{{1, 3}}));
    // \K moves the start of a hit.
    EXPECT_EQ(Hits("a\\Kb", Regex, "ab"), (H{{1, 2}}));
    // Options at the start of a pattern stay in front of the whole-words wrapping,
    // and extended mode's comments do not swallow it.
    EXPECT_EQ(Hits("(*UCP)(?x) a b # comment", {true, true, true}, "ab xab ab"), (H{{0, 2}, {7, 9}}));
    EXPECT_EQ(Hits("a\\Qb", {true, true, true}, "ab abc"), (H{{0, 2}}));
}

TEST(TextMatcher, APatternThatDoesNotCompileSaysWhereAndWhy) {
    const struct {
        std::string pattern;
        MatchOptions options;
        std::size_t offset;
        std::string says;
    } cases[] = {
        {"ab(cd", Regex, 5, "missing closing parenthesis"},
        {"a)b", Regex, 1, "unmatched closing parenthesis"},
        {"x[", {true, true, true}, 2, "missing terminating ]"},
        {"\u00e9*+?", Regex, 3, "quantifier does not follow a repeatable item"},
        {"\\C", Regex, 2, "\\C"},
        // Bytes that are not UTF-8, in a literal as well.
        {"ab\xFF", Literal, 2, "UTF-8"},
        {"\u00e9\xC3", Caseless, 1, "UTF-8"},
        {"", Literal, 0, "nothing to search for"},
    };
    for (const auto& c : cases) {
        MatchError error;
        EXPECT_FALSE(TextMatcher::Compile(c.pattern, c.options, error)) << c.pattern;
        EXPECT_EQ(error.Offset, c.offset) << c.pattern;
        EXPECT_NE(error.Message.find(c.says), std::string::npos) << error.Message;
        if (!c.pattern.empty()) {
            EXPECT_NE(error.Message.find("at character " + std::to_string(c.offset + 1) + ":"), std::string::npos)
                << error.Message;
        }
    }
}

TEST(TextMatcher, AStopFlagEndsASearchInsideALineAndAnEntry) {
    // A stop looked at only between entries waits out the whole of a long
    // entry; the matcher looks at it between its bounded steps, the entry's
    // text before each line.
    std::atomic<bool> stop{false};
    TextMatcher m = Compiled("a+b", Regex);
    m.SetStop(&stop);
    const std::string line = std::string(100000, ' ') + "aab";
    std::size_t start = 0, end = 0;
    ASSERT_EQ(m.FindBytes(line, 0, start, end), MatchResult::Found);
    EXPECT_EQ(start, 100000u);
    stop = true;
    EXPECT_EQ(m.FindBytes(line, 0, start, end), MatchResult::NotFound);

    // Stored lines, each with its closing zero.
    const std::vector<std::string_view> lines = {{"aab\0", 4}, {"aab\0", 4}};
    const Utf8LineDecoder decoder;
    EntryText text;
    text.Assign(lines, decoder, 2);
    std::vector<LineHit> hits;
    m.SetStop(nullptr);
    EXPECT_EQ(text.FindAll(m, nullptr, hits, &stop), MatchResult::NotFound);
    EXPECT_TRUE(hits.empty());
    stop = false;
    EXPECT_EQ(text.FindAll(m, nullptr, hits, &stop), MatchResult::Found);
    EXPECT_EQ(hits.size(), 2u);
}

TEST(TextMatcher, ACatastrophicPatternGivesUpInsteadOfRunningOn) {
    const std::string line = std::string(5000, 'a') + "!";
    for (const char* pattern : {"(a|aa)+$", "(\\w+\\s?)+$", "(a+)+$", "(.*a){20}$"}) {
        TextMatcher m = Compiled(pattern, Regex);
        TextHit hit;
        EXPECT_EQ(m.Find(line, 0, hit), MatchResult::TooComplex) << pattern;
        // Having given up, it stays so: the search ends with the message.
        EXPECT_EQ(m.Find("b", 0, hit), MatchResult::TooComplex);
        EXPECT_FALSE(TextMatcher::TooComplexMessage.empty());
    }
    // A copy has an allowance of its own.
    TextMatcher first = Compiled("(a|aa)+$", Regex);
    TextHit hit;
    ASSERT_EQ(first.Find(line, 0, hit), MatchResult::TooComplex);
    TextMatcher second = first;
    EXPECT_EQ(second.Find("aa", 0, hit), MatchResult::Found);
}

TEST(TextMatcher, ExpensiveButBoundedWorkOnEveryPositionStillEnds) {
    // Each start position costs just under the backtracking limit; the work
    // counted over the line ends it where the per-position limit would not.
    TextMatcher m = Compiled("(a|aa){1,14}!!", Regex);
    const std::string line = std::string(3000, 'a') + "!";
    TextHit hit;
    EXPECT_EQ(m.Find(line, 0, hit), MatchResult::TooComplex);
}

TEST(TextMatcher, LongLinesAreSearchedPastTheStartWindow) {
    // Start positions are tried a window at a time, each seeing the text a
    // short way past it; hits in later windows, ones that cross a window's
    // edge and ones that reach far past it are found as on the whole line.
    std::string line(1000, ' ');
    line.replace(TextMatcher::StartWindow - 2, 5, "x1234");
    line.replace(700, 3, "x56");
    EXPECT_EQ(Hits("x\\d+", Regex, line), (H{{TextMatcher::StartWindow - 2, TextMatcher::StartWindow + 3}, {700, 703}}));
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\u2502";
    wide += "end";
    EXPECT_EQ(Hits("e.d", Regex, wide), (H{{300, 303}}));
    EXPECT_EQ(Hits("end", Literal, wide), (H{{300, 303}}));

    // Assertions and repeats that meet the place where an attempt's view of
    // the text is cut answer as on the whole line.
    const std::string runs = "a" + std::string(2000, ' ') + "b" + std::string(500, ' ') + "c\u2502d";
    const struct {
        std::string pattern;
        H hits;
    } cases[] = {
        {"a\\s+b", {{0, 2002}}},
        {"\\s+$", {}},
        {"\\s+c", {{2002, 2503}}},
        {"(?<=a)\\s{1990}", {{1, 1991}}},
        {"\\s{1,600}+(?=c)", {{2002, 2502}}},
        {"b\\s*(?!\\s)", {{2001, 2502}}},
        {"\\s\\b", {{2000, 2001}, {2501, 2502}}},
        {"a.*d", {{0, 2505}}},
        {"a.*?\u2502", {{0, 2504}}},
        {"c.\\z", {}},
        {"c.d\\z", {{2502, 2505}}},
        {"\\s*+\\K[bc]", {{2001, 2002}, {2502, 2503}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Hits(c.pattern, Regex, runs), c.hits) << c.pattern;
}

TEST(TextMatcher, WorkOnLongLinesIsCountedNotTimed) {
    // A line of 12,000 spaces, as space runs give: each start position looks
    // to the run's end, so the work grows as the square of the line.
    const std::string spaces = std::string(12'000, ' ') + "q";
    const std::string letters = "q" + std::string(12'000, 'w');
    for (const char* pattern : {"\\s+$", "(?=\\s*+[xyz])", "(?>\\s*)(?>\\s*)[xyz]", "[a-z].*x"}) {
        const std::string& line = pattern[0] == '[' ? letters : spaces;
        std::uint64_t work[2] = {};
        for (std::uint64_t& w : work) {
            TextMatcher m = Compiled(pattern, Regex);
            TextHit hit;
            EXPECT_EQ(m.Find(line, 0, hit), MatchResult::TooComplex) << pattern;
            w = m.WorkCounted();
        }
        // Counted, so the same every time, and ended near the line's allowance.
        EXPECT_EQ(work[0], work[1]) << pattern;
        EXPECT_GT(work[0], TextMatcher::LineWork) << pattern;
        EXPECT_LT(work[0], TextMatcher::LineWork + 4 * line.size()) << pattern;
    }

    // Lines that each stay within their allowance add up to the search's.
    TextMatcher heavy = Compiled("(?>\\s?){1,200}x", Regex);
    const std::string as(12'000, 'a');
    std::vector<MatchResult> results;
    TextHit hit;
    while (results.size() < 20 && (results.empty() || results.back() != MatchResult::TooComplex))
        results.push_back(heavy.Find(as, 0, hit));
    EXPECT_EQ(results.front(), MatchResult::NotFound);
    EXPECT_EQ(results.back(), MatchResult::TooComplex);
    EXPECT_LT(results.size(), 20u);

    // A pattern that reaches far from a few positions is counted, but stays well within.
    TextMatcher far = Compiled("foo.*bar", Regex);
    const std::string reaching = "foo" + std::string(12'000, 'k') + "baz";
    for (int i = 0; i < 500; ++i) ASSERT_EQ(far.Find(reaching, 0, hit), MatchResult::NotFound) << i;
    EXPECT_GT(far.WorkCounted(), 0u);
}

TEST(GuideScan, EachGuideIsASearchOfItsOwn) {
    // A guide that uses up the allowance does not take it from the next, so a
    // guide's answer is the same whatever was searched before it.
    test::TempDir dir;
    test::LongLineGuide(1, 3).WriteTo(dir / "wide.ng");
    test::GuideBuilder b;
    b.Menu("M", {{"x", test::Target::To(1)}});
    b.LongEntry({"  end  xyz"});
    b.WriteTo(dir / "small.ng");
    TextMatcher m = Compiled("(?>\\s*)(?>\\s*)[xyz]", Regex);
    const Utf8LineDecoder decoder;
    GuideScan scan;
    EXPECT_TRUE(scan.Run((dir / "wide.ng").string(), m, nullptr, decoder, nullptr).TooComplex);
    const GuideScanResult small = scan.Run((dir / "small.ng").string(), m, nullptr, decoder, nullptr);
    EXPECT_FALSE(small.TooComplex);
    EXPECT_EQ(small.Hits, 3u);  // x, y and z
}

TEST(TextMatcher, ByteAndCharacterPositions) {
    EXPECT_EQ(CountCharacters("a\u00e9\u2502"), 3u);
    EXPECT_EQ(ByteOfCharacter("a\u00e9\u2502", 2), 3u);
    EXPECT_EQ(ByteOfCharacter("a\u00e9", 5), 3u);
    TextMatcher m = Compiled("x", Literal);
    TextHit hit;
    EXPECT_EQ(m.Find("\u00e9x\u00e9x", 2, hit), MatchResult::Found);
    EXPECT_EQ(hit, (TextHit{3, 4}));
    EXPECT_EQ(m.Find("x", 2, hit), MatchResult::NotFound);
}

}  // namespace
}  // namespace lorikeet
