#include <gtest/gtest.h>

#include <string>

#include "text/CodePage.h"
#include "text/CaseFold.h"

namespace lorikeet {
namespace {

TEST(CaseFold, FoldsTheLettersOfTheDosCodePages) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Clipper 5.2 FUNCTIONS", "clipper 5.2 functions"},
        {"ÄÖÜ ÇÉÑ Å Æ Ø Þ ×", "äöü çéñ å æ ø þ ×"},   // the multiplication sign is no letter
        {"ŁÓDŹ ŠŽČ Ő Ű ĞŞ", "łódź šžč ő ű ğş"},     // 852, 857, 775
        {"ΑΒΓΔ Ω ΆΈΉΊΌΎΏ σς", "αβγδ ω άέήίόύώ σσ"},  // 737, the final sigma as sigma
        {"ПРИВЕТ ЁЖ Ѐ", "привет ёж ѐ"},             // 866
        {"µ", "μ"},
        {"ß ı İ", "ß ı İ"},                         // no one-letter folding: left alone
        {"שלום ☺ ♥", "שלום ☺ ♥"},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldUtf8(c.text), c.folded) << c.text;

    // Every capital of code page 437 meets its small letter.
    EXPECT_EQ(FoldUtf8(ToUtf8("\x80\x8E\x8F\x90\x92\x99\x9A\xA5")), ToUtf8("\x87\x84\x86\x82\x91\x94\x81\xA4"));
}

TEST(CaseFold, BrokenUtf8FoldsToReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string folded;
    };
    const Case cases[] = {
        {"A\xC3", "a" + r},                 // cut short
        {"\xC3(B", r + "(b"},               // no continuation byte
        {"\xC0\xAF", r + r},                // overlong
        {"\xED\xA0\x80", r + r + r},        // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\x80Z", r + "z"},
        {"\xF0\x9F\x90\xA6", "\xF0\x9F\x90\xA6"},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldUtf8(c.text), c.folded);
}

}  // namespace
}  // namespace lorikeet
