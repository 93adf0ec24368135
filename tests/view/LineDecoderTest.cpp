/*
 * Steps NextRun through stored lines and compares the text runs and styles it yields. The caller
 * owns the position, which counts from 1, and the style; both carry over from one call to the next
 * until the position reaches DecodedLength. A table covers the codes one by one, and the remaining
 * tests cover step counts, the terminator, the 8-bit limit of the position and random bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "view/LineDecoder.h"

namespace lorikeet {
namespace {

struct Piece {
    std::string text;
    TextStyle style;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Piece; failures
// then show text and style instead of raw bytes.
void PrintTo(const Piece& p, std::ostream* os) { *os << '"' << p.text << "\"/" << static_cast<int>(p.style); }

constexpr TextStyle N = TextStyle::Normal, U = TextStyle::Underline, B = TextStyle::Bold;

// A stored line: the text and its closing zero.
std::string Stored(const std::string& text) { return text + std::string(1, '\0'); }

std::vector<Piece> Decode(const std::string& bytes, int* steps = nullptr) {
    std::vector<Piece> pieces;
    TextStyle style = N;
    std::uint8_t position = 1;
    int n = 0;
    // The cap ends the loop if the position stalls or wraps round, so a fault shows as a failed
    // check and not as a hang.
    while (position < DecodedLength(bytes) && n < 1000) {
        const std::string_view run = NextRun(bytes, position, style);
        ++n;
        // A code can give an empty run, which counts as a step but not as a piece. The run is
        // copied because it is a view, and not always into the line: expanded spaces are not
        // stored there.
        if (!run.empty()) pieces.push_back({std::string(run), style});
    }
    if (steps) *steps = n;
    return pieces;
}

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::vector<Piece> runs;
};

class Decoding : public ::testing::TestWithParam<Case> {};

TEST_P(Decoding, GivesTheseRuns) { EXPECT_EQ(Decode(Stored(GetParam().text)), GetParam().runs); }

// \xFF and a count byte stand for that many spaces. The count may be any character: a caret after
// \xFF is 0x5E and gives 94.
const std::string s5(5, ' '), s255(255, ' ');

// Two hex digits after ^C or ^A belong to the code. With fewer, ^C gives "?" and what follows
// stays text, so ^C4 yields "?" and "4"; ^A gives no run of its own, so ^AZZ yields a bold "ZZ".
INSTANTIATE_TEST_SUITE_P(Codes, Decoding, ::testing::Values(
    Case{"plain", "hello", {{"hello", N}}},
    Case{"toggles", "a^Bb^B^^", {{"a", N}, {"b", B}, {"^", N}}},
    Case{"caret_pair", "x^^y", {{"x", N}, {"^", N}, {"y", N}}},
    Case{"caret_before_terminator", "ab^", {{"ab", N}}},
    Case{"lower_case_codes", "^bb^uu^u", {{"b", B}, {"u", U}}},
    Case{"underline_then_bold", "^Uu^Bb^B", {{"u", U}, {"b", B}}},
    Case{"c_alone", "^c!", {{"?", N}, {"!", N}}},
    Case{"c_one_digit", "^C4", {{"?", N}, {"4", N}}},
    Case{"c_not_hex", "^C4G", {{"?", N}, {"4G", N}}},
    Case{"c_hex_pair", "^C41x", {{"A", N}, {"x", N}}},
    Case{"c_hex_lower", "|^cb3|", {{"|", N}, {"\xB3", N}, {"|", N}}},
    Case{"c_hex_in_bold", "^B^CB3", {{"\xB3", B}}},
    Case{"c_zero_draws_nothing", "^C00x", {{"x", N}}},
    Case{"c_caret_value", "^C5E", {{"^", N}}},
    Case{"a_attribute", "^A1Fname^a1f", {{"name", B}}},
    Case{"a_one_digit_stays", "^A1 x", {{"1 x", B}}},
    Case{"a_not_hex_stays", "^AZZ", {{"ZZ", B}}},
    Case{"n_sets_normal", "^BFile^N Menu", {{"File", B}, {" Menu", N}}},
    Case{"n_from_underline", "^Uu^nv", {{"u", U}, {"v", N}}},
    Case{"other_letters", "^Rr^Xx^1", {{"r", N}, {"x", N}}},
    Case{"space_run", "a\xFF\x05" "b", {{"a", N}, {s5, N}, {"b", N}}},
    Case{"space_run_underlined", "^U\xFF\x05", {{s5, U}}},
    Case{"space_run_255", "\xFF\xFF", {{s255, N}}},
    Case{"space_run_before_terminator", "ab\xFF", {{"ab", N}}},
    Case{"space_run_of_caret_count", "\xFF^x", {{std::string(94, ' '), N}, {"x", N}}},
    Case{"empty_line", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineDecoder, EmptyStepsAdvanceByTheCodeOnly) {
    int steps = 0;
    Decode(Stored("a^Bb^B^^"), &steps);
    EXPECT_EQ(steps, 5);  // a, ^B, b, ^B, ^^
    Decode(Stored("^A1Fx"), &steps);
    // ^A1F is one empty step and x the other.
    EXPECT_EQ(steps, 2);
    Decode(Stored("\xFF"), &steps);
    EXPECT_EQ(steps, 1);
}

TEST(LineDecoder, StopsAtAnEmbeddedZeroAndTreatsTheLastByteAsTerminator) {
    // The length is given because the string would otherwise end at the first zero.
    EXPECT_EQ(Decode(std::string("ab\0cd\0", 6)), (std::vector<Piece>{{"ab", N}}));
    // Without a closing zero the last byte still stands for the terminator.
    EXPECT_EQ(Decode("abc"), (std::vector<Piece>{{"ab", N}}));
    EXPECT_EQ(Decode(""), (std::vector<Piece>{}));
    // Two hex digits must lie before the terminator to count.
    EXPECT_EQ(Decode("^A1F"), (std::vector<Piece>{{"1", B}}));
}

TEST(LineDecoder, PositionNeverPassesTheLengthOfAFullLine) {
    // 255 bytes: a code at the very end would carry an 8-bit position past 255.
    for (const std::string tail : {"^", "^A", "^C", "\xFF", "^A1", "^C4"}) {
        // Leaves room for the tail and the closing zero: for ^C4, 251 + 3 + 1 = 255.
        std::string line(255 - 1 - tail.size(), 'x');
        line += tail;
        line += '\0';
        ASSERT_EQ(line.size(), 255u);
        int steps = 0;
        Decode(line, &steps);
        // The x's are one run and the tail adds a few steps; a position wrapped to a low value
        // would decode the line again up to Decode's cap.
        EXPECT_LT(steps, 10) << tail;
        // Longer views are cut to what an 8-bit position can reach.
        Decode(line + std::string(100, 'y'), &steps);
        EXPECT_LT(steps, 10) << tail;
    }
}

TEST(LineDecoder, AnyBytesEndInBoundedStepsWithRunsInsideTheirSource) {
    // A fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937 rng(4);
    // The literal is split because A, B and C would be read as more hex digits of \xFF. The length
    // 18 keeps the final zero in the alphabet.
    const std::string alphabet = std::string("^^^\xFF\xFF" "ABCUNR01fF x\0", 18);
    for (int round = 0; round < 20000; ++round) {
        std::string line(rng() % 100, ' ');
        for (char& c : line) c = (rng() % 4 == 0) ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        TextStyle style = N;
        std::uint8_t position = 1;
        int steps = 0;
        while (position < DecodedLength(line)) {
            const std::uint8_t before = position;
            const std::string_view run = NextRun(line, position, style);
            // Also catches a wrapped position, which would be smaller than before.
            ASSERT_GT(position, before);
            ASSERT_LE(position, DecodedLength(line));
            ASSERT_EQ(run.find('\0'), std::string_view::npos);
            // A line has at most 99 bytes and each step moves by at least one, so 100 steps are
            // enough.
            ASSERT_LE(++steps, 100);
        }
    }
}

}  // namespace
}  // namespace lorikeet
