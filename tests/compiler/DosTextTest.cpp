/*
 * Checks how EncodeDosText turns UTF-8 into code page 437 bytes for the three kinds of text, which
 * treat carets, tabs and runs of spaces differently. Tables of cases go through Encoded, which
 * expects success and returns the bytes, or Refused, which expects failure and returns the
 * message. IsUtf8 is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "compiler/DosText.h"

namespace lorikeet {
namespace {

// Success is expected rather than asserted, as the function returns a value; after a failure the
// caller's comparison still runs on whatever `out` holds.
std::string Encoded(std::string_view utf8, DosTextKind kind) {
    std::string out, error;
    EXPECT_TRUE(EncodeDosText(utf8, kind, out, error)) << utf8 << ": " << error;
    return out;
}

std::string Refused(std::string_view utf8, DosTextKind kind) {
    std::string out, error;
    EXPECT_FALSE(EncodeDosText(utf8, kind, out, error)) << utf8;
    return error;
}

TEST(DosText, CharactersBecomeCodePage437Bytes) {
    // The rows have no caret, tab, no-break space or run of three spaces, so the three kinds must
    // give the same bytes. The house becomes 0x7F here, although U+007F itself is refused as
    // input.
    const struct { std::string_view utf8; std::string_view bytes; } cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\u00e9 \u00c7\u00fc", "caf\x82 \x80\x81"},
        {"\u2502\u2500\u253c\u2588", "\xB3\xC4\xC5\xDB"},            // box drawing
        {"\u263a\u2190\u2302", "\x01\x1B\x7F"},                      // the pictures of the control bytes
        {"\u03b1\u00df\u221e\u00b2", "\xE0\xE1\xEC\xFD"},
    };
    for (const auto& c : cases)
        for (const DosTextKind kind : {DosTextKind::Plain, DosTextKind::Caption, DosTextKind::Line})
            EXPECT_EQ(Encoded(c.utf8, kind), c.bytes) << c.utf8;
}

TEST(DosText, InLineCodesStayAsTheReaderDecodesThem) {
    // Codes keep the case they were typed in, and a doubled caret stays doubled for the reader to
    // decode. In ^^^B the first two are a caret and the rest is a code.
    const struct { std::string_view utf8; std::string_view line; } cases[] = {
        {"^Bbold^B ^Uunder^u ^Rrev^r ^Nn", "^Bbold^B ^Uunder^u ^Rrev^r ^Nn"},
        {"^A1Fblue^a1f ^C41 ^cff", "^A1Fblue^a1f ^C41 ^cff"},
        {"2^^8 and ^^^B", "2^^8 and ^^^B"},
        // Its byte, 0xFF, would start a space run, so a no-break space goes by its code.
        {"a\u00a0b", "a^CFFb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.utf8, DosTextKind::Line), c.line) << c.utf8;
        EXPECT_EQ(Encoded(c.utf8, DosTextKind::Caption), c.line) << c.utf8;
    }
    // Shown as they are: a caret is one byte and a no-break space its own.
    EXPECT_EQ(Encoded("2^^8 x\u00a0y", DosTextKind::Plain), "2^8 x\xFFy");
}

TEST(DosText, SpaceRunsAndTabsInLines) {
    // A run is stored as FF and a count, two bytes, so two spaces stay as they are and three
    // become FF 03. Tab stops are 8 columns apart: after "ab" two tabs give 6 + 8 = 14 spaces, 0E.
    // Captions get the same spaces written out.
    const struct { std::string_view utf8; std::string_view line; std::string_view caption; } cases[] = {
        {"a  b", "a  b", "a  b"},
        {"a   b", "a\xFF\x03" "b", "a   b"},
        {"\tx", "\xFF\x08x", "        x"},
        {"abc\tx", "abc\xFF\x05x", "abc     x"},
        // Codes take no column, a character code takes one.
        {"^Bab^B\tx", "^Bab^B\xFF\x06x", "^Bab^B      x"},
        {"^C41\tx", "^C41\xFF\x07x", "^C41       x"},
        {"a^^\tx", "a^^\xFF\x06x", "a^^      x"},
        {"ab\t\tx", "ab\xFF\x0Ex", "ab              x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.utf8, DosTextKind::Line), c.line) << c.utf8;
        EXPECT_EQ(Encoded(c.utf8, DosTextKind::Caption), c.caption) << c.utf8;
    }
    // Plain text has no tab stops: a tab becomes one space.
    EXPECT_EQ(Encoded("a\tb", DosTextKind::Plain), "a b");
    // A run holds at most 255; what is left of a longer one is a run or plain spaces.
    EXPECT_EQ(Encoded(std::string(300, ' ') + "x", DosTextKind::Line), "\xFF\xFF\xFF\x2Dx");
    // 257 is a run of 255 and two spaces left over, too few for a run of their own. The 300 above
    // leave 45, which is 2D.
    EXPECT_EQ(Encoded(std::string(257, ' ') + "x", DosTextKind::Line), "\xFF\xFF  x");
}

TEST(DosText, FaultsAreNamed) {
    // Messages repeat the code letter in the case typed (^A, ^c), while a control character after
    // a caret is named by its number, since it could not be seen.
    const struct { std::string_view utf8; DosTextKind kind; std::string_view message; } cases[] = {
        {"\u0119", DosTextKind::Line, "the character \u0119 (U+0119) is not in code page 437"},
        {"\u20ac", DosTextKind::Plain, "the character \u20ac (U+20AC) is not in code page 437"},
        {"a\x07z", DosTextKind::Line, "a control character (U+0007) in the text"},
        {"a\rz", DosTextKind::Plain, "a control character (U+000D) in the text"},
        {"\x7F", DosTextKind::Line, "a control character (U+007F) in the text"},
        {"\xC3(", DosTextKind::Line, "the text is not UTF-8"},
        {"\xC0\xAF", DosTextKind::Line, "the text is not UTF-8"},      // overlong
        {"\xED\xA0\x80", DosTextKind::Line, "the text is not UTF-8"},  // a surrogate
        {"^x", DosTextKind::Line, "^x is not an in-line code: write ^^ for a caret"},
        {"^\u00e9", DosTextKind::Caption, "^\u00e9 is not an in-line code: write ^^ for a caret"},
        {"^\t", DosTextKind::Line, "^U+0009 is not an in-line code: write ^^ for a caret"},
        {"ends^", DosTextKind::Line, "a caret ends the line: write ^^ for a caret"},
        {"^A1", DosTextKind::Line, "^A needs two hex digits (^A1F)"},
        {"^cg0", DosTextKind::Line, "^c needs two hex digits (^c1F)"},
        {"^Bx", DosTextKind::Plain,
         "^B in a title, credit or menu caption: only ^^ (a caret) is allowed there"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refused(c.utf8, c.kind), c.message) << c.utf8;
}

TEST(DosText, Utf8Check) {
    EXPECT_TRUE(IsUtf8(""));
    // The last character takes four bytes and has no place in code page 437; IsUtf8 looks at the
    // form alone.
    EXPECT_TRUE(IsUtf8("a\u00e9\u2502\U0001F600"));
    // In order: a continuation byte alone, a sequence cut short, a lead byte that UTF-8 does not
    // have, U+110000, which is one past the last code point, and an overlong form. A failure
    // prints the length because the bytes are not printable text.
    for (const std::string_view bad : {"\x80", "\xE2\x94", "\xF5\x80\x80\x80", "\xF4\x90\x80\x80", "\xE0\x80\x80"})
        EXPECT_FALSE(IsUtf8(bad)) << bad.size();
}

}  // namespace
}  // namespace lorikeet
