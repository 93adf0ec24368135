#include <gtest/gtest.h>

#include <string>

#include "GuideBuilder.h"
#include "guide/GuideFile.h"
#include "text/LineText.h"

namespace lorikeet {
namespace {

std::string Stored(const std::string& text) { return text + std::string(1, '\0'); }

TEST(LineText, PlainTextDecodesExpandsAndConvertsThrough437) {
    EXPECT_EQ(PlainLineText(Stored("^BFile^N Menu")), "File Menu");
    EXPECT_EQ(PlainLineText(Stored("x\xFF\x03y^^")), "x   y^");
    EXPECT_EQ(PlainLineText(Stored("^a1fstrlen()^a07")), "strlen()");
    EXPECT_EQ(PlainLineText(Stored("^CB3 a ^cb3")), "\u2502 a \u2502");
    EXPECT_EQ(PlainLineText(Stored("\x01\x7F\xE1")), "\u263A\u2302\u00DF");
    EXPECT_EQ(PlainLineText(Stored("")), "");
    // Carets that start no code are text, as the author wrote them.
    EXPECT_EQ(PlainLineText(Stored("Disable \"^C\" display, 10 ^ -16, 2^(x), ^A1 ^")),
              "Disable \"^C\" display, 10 ^ -16, 2^(x), ^A1 ");
    EXPECT_EQ(PlainLineText(Stored("^A1F^Rkey^R^A1F")), "key");
    // Another page when asked.
    EXPECT_EQ(PlainLineText(Stored("\x80"), CodePage::CP866), "\u0410");
}

TEST(LineText, TerminalTextMarksBoldAndUnderlinedRuns) {
    EXPECT_EQ(TerminalLineText(Stored("^BFile^N Menu")), "\x1b[1mFile\x1b[22m Menu");
    EXPECT_EQ(TerminalLineText(Stored("^Uu^Bb")), "\x1b[4mu\x1b[24m\x1b[1mb\x1b[22m");
    // Underlined space runs stay underlined; an open style is closed at the line end.
    EXPECT_EQ(TerminalLineText(Stored("^U\xFF\x02")), "\x1b[4m  \x1b[24m");
    // Codes that draw nothing leave no escape sequences behind.
    EXPECT_EQ(TerminalLineText(Stored("a^B^Bb")), "ab");
    EXPECT_EQ(TerminalLineText(Stored("plain")), "plain");
}

TEST(LineText, TerminalTextShowsDosColoursAndReverse) {
    // 1F: bright white (97) on blue (44); 3F: on cyan (46); 70: black (30) on grey (47).
    EXPECT_EQ(TerminalLineText(Stored("^A1Fname^A1F x")), "\x1b[97;44mname\x1b[39;49m x");
    EXPECT_EQ(TerminalLineText(Stored("^A3Fa^A70b")), "\x1b[97;46ma\x1b[30;47mb\x1b[39;49m");
    // A bright background: C (light red, 91) on E (yellow, 103).
    EXPECT_EQ(TerminalLineText(Stored("^AECx")), "\x1b[91;103mx\x1b[39;49m");
    EXPECT_EQ(TerminalLineText(Stored("^Rkey^R x")), "\x1b[7mkey\x1b[27m x");
    // Bold inside an attribute keeps both; ^N ends everything at once.
    EXPECT_EQ(TerminalLineText(Stored("^A1F^R^Bb^Nx")), "\x1b[1m\x1b[97;44m\x1b[7mb\x1b[22m\x1b[39;49m\x1b[27mx");
    // An attribute left open ends with the line.
    EXPECT_EQ(TerminalLineText(Stored("^A12x")), "\x1b[32;44mx\x1b[39;49m");
}

TEST(LineText, GuideBytesNeverBecomeTerminalControls) {
    const std::string text = TerminalLineText(Stored("\x1b[2J\x07\x0D"));
    EXPECT_EQ(text, "\u2190[2J\u2022\u266A");
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST(LineText, EntryLinesIncludeSeeAlso) {
    test::GuideBuilder b;
    const int other = b.ShortEntry({{"x", test::Target::At(0)}});
    test::LongEntryOptions o;
    o.seeAlso = {{"Other", test::Target::To(other)}};
    const int e = b.LongEntry({"^BTitle^B", "two\xFF\x02" "x"}, o);
    test::TempDir dir;
    const auto path = b.WriteTo(dir / "t.ng");
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = 1;
    guide.Open(path.string(), error);
    ASSERT_EQ(error, 0);
    guide.GoToEntry(b.OffsetOf(e));
    EXPECT_EQ(EntryLineTexts(guide, LineTextMode::Plain),
              (std::vector<std::string>{"Title", "two  x", "", "See Also:", "          Other"}));
    EXPECT_EQ(EntryLineTexts(guide, LineTextMode::Terminal)[0], "\x1b[1mTitle\x1b[22m");
    GuideFile unprepared;
    EXPECT_TRUE(EntryLineTexts(unprepared, LineTextMode::Plain).empty());
}

}  // namespace
}  // namespace lorikeet
