/*
 * Maps DOS bytes to Unicode and writes them as UTF-8. ToUnicode handles the lower 128 bytes alike
 * for every page and looks the upper 128 up in the table HighHalf picks. ToUtf8 joins ToUnicode
 * and AppendUtf8 byte by byte, and StoredToUtf8 first drops a closing zero.
 */
#include "text/CodePage.h"

namespace lorikeet {

namespace {

#include "text/CodePageTables.inc"

// What DOS screens showed for the control bytes, shared by every page.
constexpr char16_t kLowPictures[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char16_t kHouse = 0x2302;

const char16_t* HighHalf(CodePage page) {
    switch (page) {
    case CodePage::CP866: return kCP866High;
    case CodePage::CP852: return kCP852High;
    case CodePage::CP737: return kCP737High;
    case CodePage::CP857: return kCP857High;
    case CodePage::CP862: return kCP862High;
    case CodePage::CP775: return kCP775High;
    case CodePage::CP437: break;
    }
    // Standing after the switch, this also gives a table to a value outside the enum.
    return kCP437High;
}

} // namespace

CodePage CodePageForCharSet(uint8_t charSet) {
    switch (charSet) {
    case 204: return CodePage::CP866;
    case 238: return CodePage::CP852;
    case 161: return CodePage::CP737;
    case 162: return CodePage::CP857;
    case 177: return CodePage::CP862;
    case 186: return CodePage::CP775;
    default: return CodePage::CP437;
    }
}

char32_t ToUnicode(CodePage page, uint8_t byte) {
    if (byte < 0x20) return kLowPictures[byte];
    // Tested before the ASCII range, which would otherwise return 0x7F as a control character.
    if (byte == 0x7F) return kHouse;
    if (byte < 0x80) return byte;
    return HighHalf(page)[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x2302 becomes E2 8C 82.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(std::string_view bytes, CodePage page) {
    std::string out;
    // Two bytes per character is an estimate; box-drawing characters take three, and the string
    // then grows as needed.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, ToUnicode(page, static_cast<uint8_t>(c)));
    return out;
}

std::string StoredToUtf8(std::string_view stored, CodePage page) {
    // One zero at most is taken off; a zero further in stays and comes out as U+0000.
    if (!stored.empty() && stored.back() == '\0') stored.remove_suffix(1);
    return ToUtf8(stored, page);
}

} // namespace lorikeet
