/*
 * Keeps the guides found in one sorted vector and, beside it, the indices of those the filter lets
 * through. Add computes folded texts and a sort key once per guide, so that sorting and filtering
 * need no further conversion. The indices point into the sorted vector, so a change to its order
 * or to the filter has to end in Refilter.
 */
#include "home/GuideDirectoryList.h"

#include <algorithm>

#include "text/CodePage.h"
#include "text/CaseFold.h"

namespace lorikeet {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Byte order, but a run of digits against a run of digits by its value.
int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            // With leading zeros skipped, the longer run is the larger number, and runs of equal
            // length compare as text. "007" against "10" leaves one digit against two, so it sorts
            // first. Nothing is converted to an integer, so a run of any length cannot overflow.
            std::size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei])) ++ei;
            while (ej < b.size() && IsDigit(b[ej])) ++ej;
            if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
            if (const int c = a.substr(i, ei - i).compare(b.substr(j, ej - j)); c != 0) return c;
            i = ei;
            j = ej;
            continue;
        }
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is the start of the other here, and the shorter sorts first: "Guide" before "Guide
    // 2".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::vector<std::string> Words(std::string_view folded) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t start = folded.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        std::size_t end = folded.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = folded.size();
        words.emplace_back(folded.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

bool GuideDirectoryList::Before(const Kept& a, const Kept& b) {
    if (const int c = NaturalCompare(a.sortKey, b.sortKey); c != 0) return c < 0;
    if (const int c = NaturalCompare(a.foldedName, b.foldedName); c != 0) return c < 0;
    // Settles what the natural order calls equal, such as "a7.ng" and "a07.ng", so that the order
    // does not depend on when each was found.
    return a.row.Listing.Path < b.row.Listing.Path;
}

void GuideDirectoryList::Clear() {
    rows_.clear();
    shown_.clear();
}

void GuideDirectoryList::Add(std::vector<GuideListing> batch) {
    const std::size_t old = rows_.size();
    rows_.reserve(old + batch.size());
    for (GuideListing& g : batch) {
        Kept k;
        k.row.TitleText = ToUtf8(g.Title, CodePage::CP437);
        k.foldedTitle = FoldUtf8(k.row.TitleText);
        k.foldedName = FoldUtf8(g.FileName);
        // Titles are often centred with blanks; one of blanks alone sorts by
        // its file name, as a missing one does.
        const std::size_t first = k.foldedTitle.find_first_not_of(' ');
        k.sortKey = first == std::string::npos
                        ? k.foldedName
                        : k.foldedTitle.substr(first, k.foldedTitle.find_last_not_of(' ') - first + 1);
        // Moved last, since the title and file name are read from `g` above.
        k.row.Listing = std::move(g);
        rows_.push_back(std::move(k));
    }
    const auto middle = rows_.begin() + static_cast<std::ptrdiff_t>(old);
    // The rows before `middle` are already in order, so only the batch is sorted and then merged
    // in. Both steps must use the same comparison.
    std::sort(middle, rows_.end(), Before);
    std::inplace_merge(rows_.begin(), middle, rows_.end(), Before);
    Refilter();
}

void GuideDirectoryList::SetFilter(std::string_view text) {
    filter_ = std::string(text);
    words_ = Words(FoldUtf8(text));
    Refilter();
}

bool GuideDirectoryList::Matches(const Kept& k) const {
    // True for an empty word list, which is how an empty filter shows every guide. The words are
    // looked for separately, so one may be in the title and another in the file name.
    return std::all_of(words_.begin(), words_.end(), [&](const std::string& w) {
        return k.foldedTitle.find(w) != std::string::npos || k.foldedName.find(w) != std::string::npos;
    });
}

void GuideDirectoryList::Refilter() {
    shown_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Matches(rows_[i])) shown_.push_back(i);
}

std::optional<std::size_t> GuideDirectoryList::RowOf(std::string_view path) const {
    // The result counts shown rows, not places in `rows_`; a guide the filter hides gives nothing.
    for (std::size_t r = 0; r < shown_.size(); ++r)
        if (rows_[shown_[r]].row.Listing.Path == path) return r;
    return std::nullopt;
}

}  // namespace lorikeet
