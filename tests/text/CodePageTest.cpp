/*
 * Checks the code page tables from three sides: which page a character set selects, which
 * character a byte stands for, and whether whole strings convert to UTF-8 one character per byte.
 */
#include "text/CodePage.h"

#include <gtest/gtest.h>

using namespace lorikeet;

TEST(CodePageTest, CharSetChoosesPage) {
    const struct { uint8_t set; CodePage page; } cases[] = {
        {0, CodePage::CP437},   {1, CodePage::CP437},   {255, CodePage::CP437},
        {204, CodePage::CP866}, {238, CodePage::CP852}, {161, CodePage::CP737},
        {162, CodePage::CP857}, {177, CodePage::CP862}, {186, CodePage::CP775},
        {128, CodePage::CP437}, {2, CodePage::CP437},
    };
    for (const auto& c : cases) EXPECT_EQ(CodePageForCharSet(c.set), c.page) << int(c.set);
}

// Low bytes are expected as pictures, not control codes: 0x01 gives U+263A, though 0x00 stays
// U+0000. Byte 0x80 differs from page to page, while 0xB3 is the same in 437 and 866.
TEST(CodePageTest, KnownCharacters) {
    const struct { CodePage page; uint8_t byte; char32_t cp; } cases[] = {
        {CodePage::CP437, 0x00, 0x0000}, {CodePage::CP437, 0x01, 0x263A},
        {CodePage::CP437, 0x1F, 0x25BC}, {CodePage::CP437, 0x7F, 0x2302},
        {CodePage::CP437, 'A', 'A'},     {CodePage::CP437, 0xB3, 0x2502},
        {CodePage::CP437, 0xDB, 0x2588}, {CodePage::CP437, 0xE1, 0x00DF},
        {CodePage::CP437, 0xFF, 0x00A0}, {CodePage::CP866, 0x80, 0x0410},
        {CodePage::CP866, 0xB3, 0x2502}, {CodePage::CP852, 0xA5, 0x0105},
        {CodePage::CP737, 0x80, 0x0391}, {CodePage::CP857, 0x98, 0x0130},
        {CodePage::CP862, 0x80, 0x05D0}, {CodePage::CP775, 0x80, 0x0106},
        {CodePage::CP866, 0x03, 0x2665},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUnicode(c.page, c.byte), c.cp) << int(c.page) << " " << int(c.byte);
}

TEST(CodePageTest, Utf8OfEveryByteIsValid) {
    std::string all;
    // Built byte by byte because the first one is zero, which would end a C string.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(ToUtf8("A\xB3\x01"), "A\u2502\u263A");
    for (auto page : {CodePage::CP437, CodePage::CP857}) {
        const std::string text = ToUtf8(all, page);
        // Each byte gives one code point: count the UTF-8 lead bytes.
        int leads = 0;
        // Continuation bytes have the form 10xxxxxx: of E2 94 82 (U+2502) only E2 is counted.
        for (char c : text) leads += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
        EXPECT_EQ(leads, 256);
    }
}
