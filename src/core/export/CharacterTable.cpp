/*
 * Works out the output for all 256 byte values once, in the constructor, so that appending text
 * only copies finished pieces of known length.
 */
#include "export/CharacterTable.h"

namespace lorikeet {

namespace {

std::string_view HtmlReference(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\'': return "&#39;";
        default: return {};
    }
}

}  // namespace

CharacterTable::CharacterTable(CodePage page, Escaping escaping) {
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = b == 0 ? U' ' : ToUnicode(page, static_cast<std::uint8_t>(b));
        std::string text;
        // The range is tested before the cast, since a larger code point would lose its high bits:
        // U+0126 would turn into 0x26, the ampersand.
        if (escaping == Escaping::Html && cp < 0x80 && !HtmlReference(static_cast<char>(cp)).empty()) {
            text = HtmlReference(static_cast<char>(cp));
        } else {
            AppendUtf8(text, cp);
        }
        Piece& p = pieces_[static_cast<std::size_t>(b)];
        text.copy(p.data(), Longest);
        p[Longest] = static_cast<char>(text.size() < Longest ? text.size() : Longest);
    }
}

}  // namespace lorikeet
