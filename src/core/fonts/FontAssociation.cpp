/*
 * Ties guide paths to font files through sorted "key,font file" strings. LookUpFontFile ranks each
 * entry with MatchFontEntry and keeps the best, while RecordFontFile uses the same ranking to
 * replace exact matches only.
 */
#include "fonts/FontAssociation.h"

namespace lorikeet {

namespace {

// An entry without a comma has neither key nor font file; both helpers then return an empty view.
std::string_view EntryKey(std::string_view entry) {
    const std::size_t comma = entry.find(',');
    return comma == std::string_view::npos ? std::string_view() : entry.substr(0, comma);
}

std::string_view EntryFontFile(std::string_view entry) {
    const std::size_t comma = entry.find(',');
    return comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
}

}  // namespace

FontMatch MatchFontEntry(std::string_view entry, std::string_view guidePath) {
    const std::string_view key = EntryKey(entry);
    if (key == guidePath) return FontMatch::Exact;
    if (SameAsciiLower(key, guidePath)) return FontMatch::Folded;
    // For /a/X.ng and /b/x.ng the paths differ, but X.ng and x.ng are equal without case, so the
    // result is BaseName.
    const std::size_t keySlash = key.rfind('/');
    const std::size_t guideSlash = guidePath.rfind('/');
    if (keySlash == std::string_view::npos || guideSlash == std::string_view::npos) return FontMatch::None;
    return SameAsciiLower(key.substr(keySlash + 1), guidePath.substr(guideSlash + 1)) ? FontMatch::BaseName
                                                                                       : FontMatch::None;
}

PathString LookUpFontFile(const SortedStringList& fileFonts, std::string_view guidePath) {
    std::string_view found;
    FontMatch best = FontMatch::None;
    for (const std::string& entry : fileFonts) {
        const FontMatch m = MatchFontEntry(entry, guidePath);
        // Relies on the enum's order from None up to Exact; the strict comparison keeps the first
        // of equals.
        if (m > best) {
            found = entry;
            best = m;
            if (m == FontMatch::Exact) break;
        }
    }
    PathString name;
    // With no match `found` is still empty, has no comma, and so yields an empty name.
    name.assign(EntryFontFile(found));
    return name;
}

void RecordFontFile(SortedStringList& fileFonts, std::string_view guidePath, std::string_view fontFileName) {
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (std::size_t i = fileFonts.size(); i-- > 0;)
        if (MatchFontEntry(fileFonts[i], guidePath) == FontMatch::Exact) fileFonts.RemoveAt(i);
    std::string entry(guidePath);
    entry += ',';
    entry.append(fontFileName);
    fileFonts.Insert(entry);
}

}  // namespace lorikeet
