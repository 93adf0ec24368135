#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/LineDecoder.h"
#include "text/LineText.h"
#include "text/Utf8LineDecoder.h"

namespace lorikeet {
namespace {

// Stored lines rich in codes: carets, code letters, hex digits, space runs.
std::string RandomLine(std::mt19937& rng) {
    static const std::string pieces[] = {"^", "C", "c", "A", "B", "U", "N", "^^", "1f", "b3", "0", "\xFF", "\xFF\x03",
                                         "x", "\x82", "\x90", "\x01", "\x7F", "\xE1", " ", "Caf\x82", "^C", "^A"};
    std::string line;
    const int n = static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) line += pieces[rng() % std::size(pieces)];
    line = line.substr(0, 98);
    line += '\0';
    return line;
}

// The runs' text, a character at a time through the code page.
std::string RunsThroughPage(std::string_view line, CodePage page) {
    std::string out;
    ForEachRun(line, [&](std::string_view run, const RunStyle&) {
        for (const char c : run) AppendUtf8(out, ToUnicode(page, static_cast<std::uint8_t>(c)));
    });
    return out;
}

TEST(Utf8LineDecoder, GivesTheRunsThroughThePageInEveryPage) {
    std::mt19937 rng(7);
    for (const CodePage page : {CodePage::CP437, CodePage::CP866, CodePage::CP852, CodePage::CP737, CodePage::CP857,
                                CodePage::CP862, CodePage::CP775}) {
        const Utf8LineDecoder decoder(page);
        const Utf8LineDecoder& shared = Utf8LineDecoder::Of(page);
        ASSERT_EQ(shared.Page(), page);
        for (int i = 0; i < 2000; ++i) {
            const std::string line = RandomLine(rng);
            const std::string expected = RunsThroughPage(line, page);
            ASSERT_EQ(decoder.Text(line), expected) << i;
            ASSERT_EQ(shared.Text(line), expected) << i;
            ASSERT_EQ(PlainLineText(line, page), expected) << i;
        }
        // Every byte alone, and the longest space runs.
        for (int b = 1; b < 256; ++b) {
            const std::string line{static_cast<char>(b), '\0'};
            EXPECT_EQ(decoder.Text(line), RunsThroughPage(line, page)) << b;
            std::string bytes;
            decoder.AppendBytes(bytes, line.substr(0, 1));
            EXPECT_EQ(bytes, ToUtf8(line.substr(0, 1), page)) << b;
        }
        std::string runs;
        for (int i = 0; i < 49; ++i) runs += "\xFF\xFF";
        runs += '\0';
        EXPECT_EQ(decoder.Text(runs), std::string(49 * 255, ' '));
        EXPECT_LE(decoder.Text(runs).size() + 2, Utf8LineDecoder::MaxBytes(runs));
    }
}

// Long plain lines are read and copied several bytes at a time: a code, a
// space run, a byte beyond ASCII or a zero is met wherever it stands.
TEST(Utf8LineDecoder, FindsWhatEndsAPlainStretchAtEveryPlace) {
    const std::string plain = "The quick brown fox jumps over the lazy dog, 0123456789!";
    const struct {
        std::string stored, shown;
    } cases[] = {
        {"^B", ""}, {"\xFF\x03", "   "}, {"^^", "^"}, {"^C41", "A"}, {"\x82", "\u00e9"}, {"\x7F", "\u2302"},
        {"\x1F", "\u25bc"}, {"~", "~"},
    };
    const Utf8LineDecoder decoder;
    for (const auto& c : cases) {
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            const std::string line = plain.substr(0, at) + c.stored + plain.substr(at) + '\0';
            EXPECT_EQ(decoder.Text(line), plain.substr(0, at) + c.shown + plain.substr(at)) << c.stored << " at " << at;
        }
    }
    // A zero ends the line's text wherever it stands.
    for (std::size_t at = 0; at <= plain.size(); ++at)
        EXPECT_EQ(decoder.Text(plain.substr(0, at) + '\0' + plain.substr(at) + '\0'), plain.substr(0, at)) << at;
}

}  // namespace
}  // namespace lorikeet
