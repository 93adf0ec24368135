#include "search/TextSearch.h"

#include <array>

#include "guide/GuideFile.h"

namespace lorikeet {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Steps the working line from `start` until a line matches; 0 without a match.
int FindLine(const GuideFile& guide, int start, bool forward, std::string_view pattern, bool caseSensitive) {
    if (!guide.IsPrepared()) return 0;
    const int count = guide.LineCount;
    // Never past the entry: lines beyond LineCount are left over from other entries.
    int w = start > count ? count + 1 : start;
    while ((forward && w < count) || (!forward && w > 1)) {
        w += forward ? 1 : -1;
        if (LineMatches(guide.Entry().LineText(w).view(), pattern, caseSensitive)) return w;
    }
    return 0;
}

bool MoveSelection(GuideFile& guide, int line, const SelectionRepaint& repaint) {
    if (line == 0) return false;
    if (repaint) repaint(guide.SelectedLine, line);
    guide.SelectedLine = static_cast<std::uint16_t>(line);
    return true;
}

}  // namespace

void FillFindDefaults(FindRecord& r) {
    if (r.Global != 1 && r.SelectedText != 1 && r.CurrentSection != 1) r.CurrentSection = 1;
    if (r.Forward != 1 && r.Backward != 1) r.Forward = 1;
    if (r.FromCursor != 1 && r.EntireScope != 1) r.EntireScope = 1;
}

bool LineMatches(std::string_view line, std::string_view pattern, bool caseSensitive) {
    if (pattern.empty() || pattern.size() > SearchedCharacters) return false;
    std::array<char, SearchedCharacters> examined{};
    const std::size_t n = line.size() < SearchedCharacters ? line.size() : SearchedCharacters;
    for (std::size_t i = 0; i < n; ++i) examined[i] = caseSensitive ? line[i] : Upper(line[i]);
    std::array<char, SearchedCharacters> wanted{};
    for (std::size_t i = 0; i < pattern.size(); ++i) wanted[i] = caseSensitive ? pattern[i] : Upper(pattern[i]);
    const std::string_view hay(examined.data(), n);
    return hay.find(std::string_view(wanted.data(), pattern.size())) != std::string_view::npos;
}

bool SearchEntry(FindRecord& record, GuideFile& guide, const SelectionRepaint& repaint) {
    if (record.EntireScope == 1) {
        record.Forward = 1;
        record.Backward = 0;
        guide.SearchLine = 0;
    } else {
        guide.SearchLine = guide.SelectedLine;
    }
    const bool caseSensitive = record.CaseSensitive == 1;
    // The loop steps forward only for a Forward of exactly 1; a record with no
    // direction searches nothing, as neither test lets the loop continue.
    const bool forward = record.Forward == 1;
    if (!forward && record.Backward != 1) return false;
    const int hit = FindLine(guide, guide.SearchLine, forward, record.Text.text(), caseSensitive);
    if (hit != 0) guide.SearchLine = static_cast<std::uint16_t>(hit);
    return MoveSelection(guide, hit, repaint);
}

bool SearchEntryAgain(const FindRecord& record, GuideFile& guide, const SelectionRepaint& repaint) {
    // The direction the next dialog would show: Forward unless Backward alone is chosen.
    const bool forward = !(record.Backward == 1 && record.Forward != 1);
    const int hit = FindLine(guide, guide.SelectedLine, forward, record.Text.text(), record.CaseSensitive == 1);
    if (hit != 0) guide.SearchLine = static_cast<std::uint16_t>(hit);
    return MoveSelection(guide, hit, repaint);
}

}  // namespace lorikeet
