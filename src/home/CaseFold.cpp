/*
 * Folds UTF-8 text so that strings differing only in case become equal, for Latin, Greek and
 * Cyrillic letters in the ranges below. FoldUtf8 decodes one code point at a time, maps it through
 * FoldCase and appends the result. Malformed input never fails: a bad byte becomes U+FFFD and
 * decoding resumes at the next byte.
 */
#include "home/CaseFold.h"

#include "fonts/CodePage.h"

namespace lorikeet {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Pairs of capital and small letter next to each other, the capital on an
// even (or, from `oddFirst`, odd) code point.
bool InPairs(char32_t c, char32_t first, char32_t last, bool oddFirst) {
    return c >= first && c <= last && ((c & 1) != 0) == oddFirst;
}

// Decodes one sequence at `at`, moving past it.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead byte gives the length and the top bits; `minimum` is the least value that needs
    // that length. C3 89 gives 3, then (3 << 6) | 9 = 0xC9.
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return Replacement;
    }
    // A sequence cut off by the end of the text costs one byte here, so the bytes after it are
    // still looked at.
    if (at + static_cast<std::size_t>(length) > s.size()) {
        ++at;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(at + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 would give 0), surrogates and values past the Unicode
    // range.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return Replacement;
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c < 0x100) {
        // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign.
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
        if (c == 0xB5) return 0x3BC;  // the micro sign folds to the Greek mu
        return c;
    }
    if (c < 0x180) {
        if (c == 0x178) return 0xFF;
        if (c == 0x17F) return 's';
        // The parity of the capitals changes between these ranges: 0x100 goes to 0x101, but 0x139
        // to 0x13A. Code points between the ranges, such as 0x138 and 0x149, stay as they are.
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
        // Stands outside the pairs: its small letter comes after the odd-first run 0x4C1 to 0x4CE.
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
            // ASCII needs no decoding, so it skips the slower path with the same result as
            // FoldCase.
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c));
            ++at;
            continue;
        }
        AppendUtf8(out, FoldCase(NextCodePoint(text, at)));
    }
    return out;
}

}  // namespace lorikeet
