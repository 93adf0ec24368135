/*
 * Checks how stored lines, bytes with caret codes and a closing zero, split into runs of text with
 * a style. Most tests go through Decode, which calls NextRun until the position reaches
 * DecodedLength and keeps the runs that draw something. Three tables of cases share one test body;
 * the later tests cover the bold-only mode, ForEachRun, step counts, zeros and the limits of the
 * 8-bit position. Position and style live in the caller between calls, so a test that steps by
 * hand must start both afresh for each line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/LineDecoder.h"

namespace lorikeet {
namespace {

// One decoded run with its own copy of the text. Equality takes in the style too, so the right
// words in the wrong style fail a test.
struct Piece {
    std::string text;
    RunStyle style;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the pieces of a failed
// comparison.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << '"' << p.text << "\"/" << static_cast<int>(p.style.Style);
    // Without the cast to int the attribute's byte would print as a character; 0x1F shows as 1f.
    if (p.style.Attribute) *os << " attribute " << std::hex << int(*p.style.Attribute) << std::dec;
    if (p.style.Reverse) *os << " reverse";
}

constexpr TextStyle N = TextStyle::Normal, U = TextStyle::Underline, B = TextStyle::Bold;

// A style: the font, then an attribute and reverse when given.
RunStyle S(TextStyle style, std::optional<std::uint8_t> attribute = std::nullopt, bool reverse = false) {
    return {style, attribute, reverse};
}
RunStyle R(TextStyle style = N, std::optional<std::uint8_t> attribute = std::nullopt) { return S(style, attribute, true); }

// A stored line: the text and its closing zero.
std::string Stored(const std::string& text) { return text + std::string(1, '\0'); }

// Collects a line's runs by stepping NextRun, which moves the position and updates the style in
// place. The style is read after the call: in "a^Bb" the run "a" comes back before ^B is taken, so
// it is still normal, and "b" is bold. Positions count from 1, so a one-byte line, just its zero,
// needs no step.
std::vector<Piece> Decode(const std::string& bytes, int* steps = nullptr,
                          AttributeCodes codes = AttributeCodes::Colours) {
    std::vector<Piece> pieces;
    RunStyle style;
    std::uint8_t position = 1;
    int n = 0;
    // The cap ends the loop even if the position stops advancing or wraps round.
    while (position < DecodedLength(bytes) && n < 1000) {
        const std::string_view run = NextRun(bytes, position, style, codes);
        ++n;
        // A step that only takes a code returns an empty run: it is counted but gives no piece.
        if (!run.empty()) pieces.push_back({std::string(run), style});
    }
    if (steps) *steps = n;
    return pieces;
}

// One table row. The name becomes part of the test's name, so it must be unique in its table and
// hold only letters, digits and underscores. The text leaves out the closing zero, which the test
// body adds.
struct Case {
    const char* name;
    std::string text;
    std::vector<Piece> runs;
};

class Decoding : public ::testing::TestWithParam<Case> {};

TEST_P(Decoding, GivesTheseRuns) { EXPECT_EQ(Decode(Stored(GetParam().text)), GetParam().runs); }

// What the space runs \xFF\x05 and \xFF\xFF draw: the byte after the marker is the count.
const std::string s5(5, ' '), s255(255, ' ');

// The byte after \xFF is a count whatever it is: in "\xFF^x" the caret is 0x5E, so 94 spaces come
// before the "x". Likewise ^C5E draws a caret that starts no code. Bold and underline replace each
// other, as a style holds one font. The literal "\x05" "b" is split because the b would otherwise
// be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(Codes, Decoding, ::testing::Values(
    Case{"plain", "hello", {{"hello", S(N)}}},
    Case{"toggles", "a^Bb^B^^", {{"a", S(N)}, {"b", S(B)}, {"^", S(N)}}},
    Case{"caret_pair", "x^^y", {{"x", S(N)}, {"^", S(N)}, {"y", S(N)}}},
    Case{"caret_before_terminator", "ab^", {{"ab", S(N)}}},
    Case{"lower_case_codes", "^bb^uu^u", {{"b", S(B)}, {"u", S(U)}}},
    Case{"underline_then_bold", "^Uu^Bb^B", {{"u", S(U)}, {"b", S(B)}}},
    Case{"c_hex_pair", "^C41x", {{"A", S(N)}, {"x", S(N)}}},
    Case{"c_hex_lower", "|^cb3|", {{"|", S(N)}, {"\xB3", S(N)}, {"|", S(N)}}},
    Case{"c_hex_in_bold", "^B^CB3", {{"\xB3", S(B)}}},
    Case{"c_zero_draws_nothing", "^C00x", {{"x", S(N)}}},
    Case{"c_caret_value", "^C5E", {{"^", S(N)}}},
    Case{"n_sets_normal", "^BFile^N Menu", {{"File", S(B)}, {" Menu", S(N)}}},
    Case{"n_from_underline", "^Uu^nv", {{"u", S(U)}, {"v", S(N)}}},
    Case{"space_run", "a\xFF\x05" "b", {{"a", S(N)}, {s5, S(N)}, {"b", S(N)}}},
    Case{"space_run_underlined", "^U\xFF\x05", {{s5, S(U)}}},
    Case{"space_run_255", "\xFF\xFF", {{s255, S(N)}}},
    Case{"space_run_before_terminator", "ab\xFF", {{"ab", S(N)}}},
    Case{"space_run_of_caret_count", "\xFF^x", {{std::string(94, ' '), S(N)}, {"x", S(N)}}},
    Case{"empty_line", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A caret that starts no code is text, with the byte after it, in the style of the moment.
INSTANTIATE_TEST_SUITE_P(Carets, Decoding, ::testing::Values(
    Case{"power", "10 ^ -16", {{"10 ", S(N)}, {"^ ", S(N)}, {"-16", S(N)}}},
    Case{"exponent", "2^(E(x))", {{"2", S(N)}, {"^(", S(N)}, {"E(x))", S(N)}}},
    Case{"operators", "/= ^= !=", {{"/= ", S(N)}, {"^=", S(N)}, {" !=", S(N)}}},
    Case{"control_key", "(^Z)", {{"(", S(N)}, {"^Z", S(N)}, {")", S(N)}}},
    Case{"c_quoted", "Disable \"^C\" display", {{"Disable \"", S(N)}, {"^C", S(N)}, {"\" display", S(N)}}},
    Case{"c_alone", "^c!", {{"^c", S(N)}, {"!", S(N)}}},
    Case{"c_one_digit", "^C4", {{"^C", S(N)}, {"4", S(N)}}},
    Case{"c_not_hex", "^C4G", {{"^C", S(N)}, {"4G", S(N)}}},
    Case{"a_one_digit", "^A1 x", {{"^A", S(N)}, {"1 x", S(N)}}},
    Case{"a_odd_hex", "^AG1", {{"^A", S(N)}, {"G1", S(N)}}},
    Case{"a_lower_as_written", "^az", {{"^a", S(N)}, {"z", S(N)}}},
    Case{"digit", "^1", {{"^1", S(N)}}},
    Case{"in_bold", "^B^x", {{"^x", S(B)}}},
    Case{"before_space_run_marker", "^\xFF\x05", {{"^\xFF", S(N)}, {"\x05", S(N)}}},
    Case{"caret_after_text_code", "^^^", {{"^", S(N)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An attribute stays until the same value comes again, ^N ends it or another value replaces it: in
// "^A1Fa^A70b^A70c" the second 70 matches the current one, so "c" has none. Values are compared,
// not spellings, so ^a1f ends ^A1F. Font, attribute and reverse change independently, except that
// ^N clears all three.
INSTANTIATE_TEST_SUITE_P(Colours, Decoding, ::testing::Values(
    Case{"attribute", "^A1Fname^a1f", {{"name", S(N, 0x1F)}}},
    Case{"lower_hex_same_value_ends", "^a1Fx^A1fy", {{"x", S(N, 0x1F)}, {"y", S(N)}}},
    Case{"another_value_replaces", "^A1Fa^A70b^A70c", {{"a", S(N, 0x1F)}, {"b", S(N, 0x70)}, {"c", S(N)}}},
    Case{"n_ends_it", "^A1Fa^Nb", {{"a", S(N, 0x1F)}, {"b", S(N)}}},
    Case{"bold_and_underline_inside", "^A3F^Bb^B^Uu", {{"b", S(B, 0x3F)}, {"u", S(U, 0x3F)}}},
    Case{"bold_outlives_the_attribute", "^B^A1Fa^A1Fb", {{"a", S(B, 0x1F)}, {"b", S(B)}}},
    Case{"bright_background", "^AF0x", {{"x", S(N, 0xF0)}}},
    Case{"unclosed_at_line_end", "x^A4E", {{"x", S(N)}}},
    Case{"space_run_coloured", "^A70\xFF\x05", {{s5, S(N, 0x70)}}},
    Case{"reverse", "^Rkey^R x", {{"key", R()}, {" x", S(N)}}},
    Case{"reverse_n_ends_it", "^R^Bk^Nx", {{"k", R(B)}, {"x", S(N)}}},
    Case{"reverse_in_attribute", "^A1F^Rk^A1Fx", {{"k", R(N, 0x1F)}, {"x", R()}}},
    Case{"lower_r", "^rx", {{"x", R()}}},
    Case{"codes_in_any_order", "^R^U^A2E^Bx^R^a2ey", {{"x", R(B, 0x2E)}, {"y", S(B)}}},
    Case{"other_letters_in_reverse", "^Rr^Xx^1", {{"r", R()}, {"^X", R()}, {"x", R()}, {"^1", R()}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here any valid ^A code flips the same bold that ^B flips, whatever its value: 1F turns it on and
// 70 off, and in "^B^A1Fx" the two cancel out. ^R is still taken as a code, so its letters never
// show.
TEST(LineDecoder, WithDosColoursOffAttributesToggleBoldAndReverseDoesNothing) {
    const auto bold = [](const std::string& text) { return Decode(Stored(text), nullptr, AttributeCodes::Bold); };
    EXPECT_EQ(bold("^A1Fname^A70x"), (std::vector<Piece>{{"name", S(B)}, {"x", S(N)}}));
    EXPECT_EQ(bold("^B^A1Fx"), (std::vector<Piece>{{"x", S(N)}}));
    EXPECT_EQ(bold("^Rk^R"), (std::vector<Piece>{{"k", S(N)}}));
    // The text is the same either way: odd codes are still text.
    EXPECT_EQ(bold("^A1 x"), (std::vector<Piece>{{"^A", S(N)}, {"1 x", S(N)}}));
}

TEST(LineDecoder, ForEachRunStartsEveryLineWithoutStyle) {
    std::vector<Piece> pieces;
    // The text must be copied, since the stored line it may point into is a temporary that dies
    // with each statement below.
    const auto keep = [&](std::string_view text, const RunStyle& style) { pieces.push_back({std::string(text), style}); };
    ForEachRun(Stored("^A1F^R^Bopen"), keep);
    ForEachRun(Stored("next"), keep);
    ForEachRun(Stored("^A1Fx"), keep, AttributeCodes::Bold);
    EXPECT_EQ(pieces, (std::vector<Piece>{{"open", R(B, 0x1F)}, {"next", S(N)}, {"x", S(B)}}));
}

TEST(LineDecoder, EmptyStepsAdvanceByTheCodeOnly) {
    int steps = 0;
    Decode(Stored("a^Bb^B^^"), &steps);
    EXPECT_EQ(steps, 5);  // a, ^B, b, ^B, ^^
    // The four bytes of ^A1F go in one empty step, then "x" is the second.
    Decode(Stored("^A1Fx"), &steps);
    EXPECT_EQ(steps, 2);
    // With only the terminator after it, the marker has no count: one step, no run.
    Decode(Stored("\xFF"), &steps);
    EXPECT_EQ(steps, 1);
}

TEST(LineDecoder, StopsAtAnEmbeddedZeroAndTreatsTheLastByteAsTerminator) {
    // The explicit length keeps the bytes after the first zero, which a plain literal would lose.
    EXPECT_EQ(Decode(std::string("ab\0cd\0", 6)), (std::vector<Piece>{{"ab", S(N)}}));
    // Without a closing zero the last byte still stands for the terminator.
    EXPECT_EQ(Decode("abc"), (std::vector<Piece>{{"ab", S(N)}}));
    EXPECT_EQ(Decode(""), (std::vector<Piece>{}));
    // Two hex digits must lie before the terminator to count.
    EXPECT_EQ(Decode("^A1F"), (std::vector<Piece>{{"^A", S(N)}, {"1", S(N)}}));
    // The zero parts the two digits, so ^A is text and decoding ends after the "1".
    EXPECT_EQ(Decode(std::string("^A1\0F\0", 6)), (std::vector<Piece>{{"^A", S(N)}, {"1", S(N)}}));
}

TEST(LineDecoder, PositionNeverPassesTheLengthOfAFullLine) {
    // 255 bytes: a code at the very end would carry an 8-bit position past 255.
    for (const std::string tail : {"^", "^A", "^C", "\xFF", "^A1", "^C4"}) {
        // Room is left for the tail and the zero: "^C4" follows 251 x's, and its last byte stands
        // at 254, just before the terminator at 255.
        std::string line(255 - 1 - tail.size(), 'x');
        line += tail;
        line += '\0';
        ASSERT_EQ(line.size(), 255u);
        int steps = 0;
        Decode(line, &steps);
        // A position that wrapped past 255 would decode the line again from its start and run up
        // to Decode's cap, so a small count shows that it did not.
        EXPECT_LT(steps, 10) << tail;
        // Longer views are cut to what an 8-bit position can reach.
        Decode(line + std::string(100, 'y'), &steps);
        EXPECT_LT(steps, 10) << tail;
    }
}

TEST(LineDecoder, AnyBytesEndInBoundedStepsWithRunsInsideTheirSource) {
    // A fixed seed gives the same lines in every run, so a failure can be repeated.
    std::mt19937 rng(4);
    // Weighted towards carets and space markers so that codes are frequent. The length 18 keeps
    // the final zero, and the split stops "AB" from joining the hex escape.
    const std::string alphabet = std::string("^^^\xFF\xFF" "ABCUNR01fF x\0", 18);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 99 and no zero is added, so the last byte, whatever it is, stands
        // for the terminator.
        std::string line(rng() % 100, ' ');
        for (char& c : line) c = (rng() % 4 == 0) ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        RunStyle style;
        std::uint8_t position = 1;
        int steps = 0;
        const AttributeCodes codes = round % 2 ? AttributeCodes::Colours : AttributeCodes::Bold;
        while (position < DecodedLength(line)) {
            const std::uint8_t before = position;
            const std::string_view run = NextRun(line, position, style, codes);
            // Strict growth rules out both a stalled step and a wrapped position; with lines under
            // 100 bytes it also bounds the steps.
            ASSERT_GT(position, before);
            ASSERT_LE(position, DecodedLength(line));
            ASSERT_EQ(run.find('\0'), std::string_view::npos);
            ASSERT_LE(++steps, 100);
        }
    }
}

}  // namespace
}  // namespace lorikeet
