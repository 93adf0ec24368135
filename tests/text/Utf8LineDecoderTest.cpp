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

}  // namespace
}  // namespace lorikeet
