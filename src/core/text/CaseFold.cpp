/*
 * Folds capitals to small letters by code point ranges and fixed offsets, without a table.
 * FoldUtf8 copies ASCII through a short path and decodes, folds and encodes the rest. The folded
 * text can differ in length from its source (U+017F, two bytes, becomes "s"), so offsets in one do
 * not fit the other.
 */
#include "text/CaseFold.h"

#include "base/Ascii.h"
#include "text/CodePage.h"

namespace lorikeet {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Pairs of capital and small letter next to each other, the capital on an
// even (or, from `oddFirst`, odd) code point.
bool InPairs(char32_t c, char32_t first, char32_t last, bool oddFirst) {
    // With oddFirst, 0x139 is a capital and passes, while 0x13A, its small letter, does not.
    return c >= first && c <= last && ((c & 1) != 0) == oddFirst;
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c < 0x100) {
        // 0xD7 is the multiplication sign, which sits among the capitals.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
        if (c == 0xB5) return 0x3BC;  // the micro sign folds to the Greek mu
        return c;
    }
    if (c < 0x180) {
        if (c == 0x178) return 0xFF;
        if (c == 0x17F) return 's';
        // The parity of capitals flips after 0x138, 0x148 and 0x177, hence the separate ranges;
        // 0x130, 0x131, 0x138 and 0x149 belong to no such pair and stay as they are.
        if (InPairs(c, 0x100, 0x12F, false) || InPairs(c, 0x132, 0x137, false) || InPairs(c, 0x139, 0x148, true) ||
            InPairs(c, 0x14A, 0x177, false) || InPairs(c, 0x179, 0x17E, true))
            return c + 1;
        return c;
    }
    if (c >= 0x370 && c < 0x400) {
        if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 0x25;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 0x3F;
        if (c == 0x3C2) return 0x3C3;  // final sigma
        return c;
    }
    if (c >= 0x400 && c < 0x530) {
        if (c <= 0x40F) return c + 0x50;
        if (c <= 0x42F) return c + 0x20;
        if (InPairs(c, 0x460, 0x481, false) || InPairs(c, 0x48A, 0x4BF, false) || InPairs(c, 0x4D0, 0x52F, false))
            return c + 1;
        // This capital has its small letter at 0x4CF, past the odd-first pairs that follow it.
        if (c == 0x4C0) return 0x4CF;
        if (InPairs(c, 0x4C1, 0x4CE, true)) return c + 1;
        return c;
    }
    return c;
}

std::string FoldUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c));
            ++at;
            continue;
        }
        char32_t cp = Replacement;
        if (!DecodeUtf8(text, at, cp)) {
            cp = Replacement;
            ++at;
        }
        AppendUtf8(out, FoldCase(cp));
    }
    return out;
}

}  // namespace lorikeet
