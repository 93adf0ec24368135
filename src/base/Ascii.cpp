/*
 * Lowers text one byte at a time and shortens UTF-8 text without splitting a character.
 */
#include "base/Ascii.h"

namespace lorikeet {

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string_view CutUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    std::size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
        const auto c = static_cast<unsigned char>(text[lead - 1]);
        const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // With limit 2, the bytes 61 E2 82 AC give need 3 but hold 1, so end moves back to 1.
        if (c >= 0xC0 && end - (lead - 1) < need) end = lead - 1;
    }
    return text.substr(0, end);
}

}  // namespace lorikeet
