#include <gtest/gtest.h>

#include <random>
#include <string>

#include "search/LiteralFilter.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {
namespace {

std::string Stored(const std::string& text) { return text + std::string(1, '\0'); }

LiteralFilter FilterOf(std::string_view literal, MatchOptions options, CodePage page = CodePage::CP437) {
    MatchError error;
    std::optional<TextMatcher> m = TextMatcher::Compile(literal, options, error);
    EXPECT_TRUE(m) << error.Message;
    std::optional<LiteralFilter> f = LiteralFilter::For(*m, page);
    EXPECT_TRUE(f);
    return *f;
}

TEST(LiteralFilter, PassesOverLinesThatCannotHoldTheLiteral) {
    const LiteralFilter q = FilterOf("Quux", {true, false, false});
    EXPECT_FALSE(q.MayMatch(Stored("no such word here")));
    EXPECT_FALSE(q.MayMatch(Stored("^Bbold^B and ^Uunderlined^U \xFF\x05 ^A1fcolour")));
    EXPECT_TRUE(q.MayMatch(Stored("a Q, a u and an x somewhere")));
    // Every character of the literal must be there, not only its rarest.
    EXPECT_FALSE(q.MayMatch(Stored("a Q somewhere")));
    // A character by its number can be any character.
    EXPECT_TRUE(q.MayMatch(Stored("^C51uux")));
    // A caret pair and a caret that starts no code show only what their bytes are.
    EXPECT_FALSE(q.MayMatch(Stored("x^^y ^q ^A")));

    // Ignoring case, both cases of the letters of the page count.
    const LiteralFilter e = FilterOf("CAF\u00c9", {false, false, false});
    EXPECT_TRUE(e.MayMatch(Stored("caf\x82")) && e.MayMatch(Stored("CAF\x90")));
    const LiteralFilter ju = FilterOf("\u0416", {false, false, false}, CodePage::CP866);
    EXPECT_TRUE(ju.MayMatch(Stored("\xA6")));   // lower-case zhe in 866
    EXPECT_FALSE(ju.MayMatch(Stored("\x82")));  // ve
    // A character no byte of the page makes: only codes could bring it.
    const LiteralFilter none = FilterOf("\u4e2d", {true, false, false});
    EXPECT_FALSE(none.MayMatch(Stored("anything \xFF\x09 at all")));
    // Regular expressions are not filtered.
    MatchError error;
    EXPECT_FALSE(LiteralFilter::For(*TextMatcher::Compile("Q", {true, false, true}, error), CodePage::CP437));
}

TEST(LiteralFilter, NeverPassesOverALineWhoseTextHoldsTheLiteral) {
    // Literals cut from the text of code-laden lines, in changed case too.
    static const std::string pieces[] = {"^", "C", "c", "B", "U", "^^", "5", "E", "1", "\xFF", "\xFF\x02", "x", "X",
                                         "\x82", "\x90", " ", "Ab", "^C", "^A", "^C41", "^c5e", "^B", "-", "q"};
    std::mt19937 rng(11);
    const Utf8LineDecoder decoder;
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string line;
        for (int n = static_cast<int>(rng() % 20); n > 0; --n) line += pieces[rng() % std::size(pieces)];
        line = Stored(line.substr(0, 98));
        const std::string text = decoder.Text(line);
        if (text.empty()) continue;
        // A whole number of characters from the text.
        std::size_t from = rng() % text.size(), to = from + 1 + rng() % 6;
        while (from > 0 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) --from;
        while (to < text.size() && (static_cast<unsigned char>(text[to]) & 0xC0) == 0x80) ++to;
        std::string literal = text.substr(from, to - from);
        const bool caseless = rng() % 2 == 0;
        if (caseless)
            for (char& ch : literal) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        const MatchOptions options{!caseless, rng() % 3 == 0, false};
        MatchError error;
        std::optional<TextMatcher> m = TextMatcher::Compile(literal, options, error);
        ASSERT_TRUE(m) << error.Message;
        TextHit hit;
        if (m->Find(text, 0, hit) != MatchResult::Found) continue;
        ++checked;
        EXPECT_TRUE(LiteralFilter::For(*m, CodePage::CP437)->MayMatch(line)) << "'" << literal << "' in '" << text << "'";
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace lorikeet
