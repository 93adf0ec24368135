/*
 * Holds the names of many guides and ranks them against a query. Add appends each text twice to
 * shared strings, as written and folded, and Finish works out the title order that settles ties.
 * Rank folds the query and runs MatchName over the folded texts, while MatchedRanges goes back to
 * a text as written to find the bytes to mark. The two share their idea of where a word starts, so
 * what is marked fits what was ranked.
 */
#include "index/NameIndex.h"

#include <algorithm>
#include <numeric>

#include "base/Ascii.h"
#include "text/CaseFold.h"

namespace lorikeet {

namespace {

// Bytes of UTF-8 letters count as word characters, so "é" starts no word inside "café".
bool IsWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool AtWordStart(std::string_view text, std::size_t at) {
    return at == 0 || !IsWordByte(static_cast<unsigned char>(text[at - 1]));
}

std::string_view WithoutCallParens(std::string_view name) {
    // "printf()" becomes "printf", but a bare "()" is left whole, so a query for it does not turn
    // empty.
    if (name.size() > 2 && name.substr(name.size() - 2) == "()") name.remove_suffix(2);
    return name;
}

bool InOrder(std::string_view text, std::string_view query) {
    std::size_t at = 0;
    for (char c : query) {
        if (c == ' ') continue;
        // Taking the earliest place for each character leaves the most text for the rest, so no
        // match is missed: "ptf" in "printf" takes 0, 4 and 5.
        at = text.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

// A folded character with the bytes it came from. Folding can change how many bytes a character
// takes, so places in folded text would not fit the text as written.
struct Character {
    char32_t Folded = 0;
    std::size_t Start = 0, End = 0;
};

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        char32_t cp = 0;
        if (!DecodeUtf8(text, at, cp)) {
            cp = 0xFFFD;
            // A byte that does not decode stands as one character of its own, which also keeps the
            // loop moving.
            at = start + 1;
        }
        out.push_back({FoldCase(cp), start, at});
    }
    return out;
}

}  // namespace

// Tries the kinds from best to worst and returns the first that fits. Both texts must be folded
// already, and the query trimmed.
NameMatch MatchName(std::string_view text, std::size_t wordLength, std::string_view query) {
    if (query.empty()) return NameMatch::None;
    const std::string_view word = text.substr(0, std::min(wordLength, text.size()));
    const std::string_view core = WithoutCallParens(query);
    if (!core.empty() && WithoutCallParens(word) == core) return NameMatch::Exact;
    if (text.starts_with(query)) return NameMatch::Prefix;
    bool inside = false;
    // Goes on past an occurrence inside a word, as a later one may be better: "put" in "fputs put"
    // is found at 1, then at 6, where a word starts.
    for (std::size_t at = text.find(query); at != std::string_view::npos; at = text.find(query, at + 1)) {
        if (AtWordStart(text, at)) return NameMatch::WordPrefix;
        inside = true;
    }
    if (inside) return NameMatch::Inside;
    return InOrder(text, query) ? NameMatch::InOrder : NameMatch::None;
}

std::vector<std::pair<std::size_t, std::size_t>> MatchedRanges(std::string_view text, std::string_view query) {
    const std::vector<Character> t = Characters(text);
    std::vector<char32_t> q;
    for (const Character& c : Characters(TrimBlanks(query))) q.push_back(c.Folded);
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (q.empty() || t.empty()) return ranges;
    auto startsAt = [&](std::size_t i) {
        if (i + q.size() > t.size()) return false;
        for (std::size_t k = 0; k < q.size(); ++k)
            if (t[i + k].Folded != q[k]) return false;
        return true;
    };
    auto wordStart = [&](std::size_t i) {
        // The test for 0x80 must come before the cast, which keeps the low byte only: U+0120 would
        // turn into 0x20, a blank.
        return i == 0 || !(t[i - 1].Folded >= 0x80 || IsWordByte(static_cast<unsigned char>(t[i - 1].Folded)));
    };
    // t.size() stands for "not found". The first occurrence is held until one at a word start
    // replaces it, so "put" in "fputs put" marks bytes 6 to 9, the end not included.
    std::size_t found = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!startsAt(i)) continue;
        if (found == t.size()) found = i;
        if (wordStart(i)) {
            found = i;
            break;
        }
    }
    if (found < t.size()) {
        ranges.emplace_back(t[found].Start, t[found + q.size() - 1].End);
        return ranges;
    }
    // No whole occurrence, so the characters are looked for one by one, blanks skipped as in
    // InOrder.
    std::size_t i = 0;
    for (char32_t c : q) {
        if (c == U' ') continue;
        while (i < t.size() && t[i].Folded != c) ++i;
        if (i == t.size()) return {};
        // Neighbours grow into one range: "ptf" in "printf" gives 0 to 1 and 4 to 6.
        if (!ranges.empty() && ranges.back().second == t[i].Start) ranges.back().second = t[i].End;
        else ranges.emplace_back(t[i].Start, t[i].End);
        ++i;
    }
    return ranges;
}

void NameIndex::Add(std::string path, const GuideNames& names) {
    const auto guide = static_cast<std::uint32_t>(guides_.size());
    Guide g;
    g.Path = std::move(path);
    g.Title = names.Title;
    g.FirstName = static_cast<std::uint32_t>(names_.size());
    g.NameCount = static_cast<std::uint32_t>(names.Names.size());
    for (const NamedEntry& entry : names.Names) {
        Name n;
        n.Guide = guide;
        n.Offset = entry.Offset;
        // Places rather than views are kept, because texts_ and folded_ may move as they grow.
        n.TextStart = static_cast<std::uint32_t>(texts_.size());
        n.TextLength = static_cast<std::uint32_t>(entry.Text.size());
        texts_ += entry.Text;
        const std::string folded = FoldUtf8(entry.Text);
        n.FoldedStart = static_cast<std::uint32_t>(folded_.size());
        n.FoldedLength = static_cast<std::uint32_t>(folded.size());
        // Measured on the folded text, which is what Rank passes to MatchName together with this
        // length.
        n.WordLength = static_cast<std::uint32_t>(FirstWord(folded).size());
        folded_ += folded;
        names_.push_back(n);
    }
    guides_.push_back(std::move(g));
    // Until Finish runs, a guide's rank is its place in the order added. A guide added after
    // Finish again gets such a number, so Finish has to follow the last Add.
    titleRank_.push_back(guide);
}

void NameIndex::Finish() {
    std::vector<std::uint32_t> order(guides_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Guide& x = guides_[a];
        const Guide& y = guides_[b];
        return x.Title != y.Title ? x.Title < y.Title : x.Path < y.Path;
    });
    titleRank_.assign(guides_.size(), 0);
    // Turns the order round, from place→guide to guide→place: titles C, A, B sort as guides 1, 2,
    // 0 and give the ranks 2, 0, 1.
    for (std::uint32_t place = 0; place < order.size(); ++place) titleRank_[order[place]] = place;
}

void NameIndex::Clear() {
    guides_.clear();
    names_.clear();
    texts_.clear();
    folded_.clear();
    titleRank_.clear();
}

std::string_view NameIndex::Text(std::uint32_t name) const {
    const Name& n = names_[name];
    // The view points into texts_ and holds until the next Add or Clear.
    return std::string_view(texts_).substr(n.TextStart, n.TextLength);
}

std::vector<NameHit> NameIndex::Rank(std::string_view query, std::size_t limit) const {
    std::vector<NameHit> hits;
    const std::string folded = FoldUtf8(TrimBlanks(query));
    if (folded.empty() || limit == 0) return hits;
    const std::string_view all(folded_);
    for (std::uint32_t i = 0; i < names_.size(); ++i) {
        const Name& n = names_[i];
        const NameMatch match = MatchName(all.substr(n.FoldedStart, n.FoldedLength), n.WordLength, folded);
        if (match != NameMatch::None) hits.push_back({n.Guide, i, match});
    }
    // Names are in guide order and each guide's in file order, so the name's
    // place breaks the last tie.
    const auto better = [&](const NameHit& a, const NameHit& b) {
        // The enum is declared best first, so the smaller value wins.
        if (a.Match != b.Match) return a.Match < b.Match;
        if (a.Guide != b.Guide) return titleRank_[a.Guide] < titleRank_[b.Guide];
        return a.Name < b.Name;
    };
    if (hits.size() > limit) {
        // Brings the best `limit` hits to the front without sorting the rest, which matters when a
        // short query matches much of the index. No two hits compare equal, so which ones are kept
        // does not depend on the algorithm.
        std::nth_element(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(limit), hits.end(), better);
        hits.resize(limit);
    }
    std::sort(hits.begin(), hits.end(), better);
    return hits;
}

}  // namespace lorikeet
