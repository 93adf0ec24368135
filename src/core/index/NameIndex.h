#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "index/GuideNames.h"

namespace lorikeet {

// How well a name answers a query, best first.
enum class NameMatch : std::uint8_t {
    Exact,       // the name (the first word), any case, a trailing "()" ignored
    Prefix,      // the name begins with the query
    WordPrefix,  // a word inside the line begins with it
    Inside,      // the query anywhere in the line
    InOrder,     // its characters in order, others between
    None,
};

struct NameHit {
    std::uint32_t Guide = 0;  // the guide's place in the index
    std::uint32_t Name = 0;   // the name's place in the index
    NameMatch Match = NameMatch::None;
};

// The names of many guides, ranked against a query as it is typed. Texts are
// kept folded for comparing without regard to case, so a query is one pass
// over them.
class NameIndex {
public:
    struct Guide {
        std::string Path;
        std::string Title;
        std::uint32_t FirstName = 0;
        std::uint32_t NameCount = 0;
    };

    // Adds a guide's names; Finish then puts the guides in the order of
    // their titles for ranking (until then they rank in the order added).
    void Add(std::string path, const GuideNames& names);
    void Finish();
    void Clear();

    std::size_t GuideCount() const { return guides_.size(); }
    std::size_t NameCount() const { return names_.size(); }
    const Guide& GuideAt(std::uint32_t guide) const { return guides_[guide]; }
    std::string_view Text(std::uint32_t name) const;
    std::int32_t Offset(std::uint32_t name) const { return names_[name].Offset; }

    // The best `limit` names for `query` (blanks around it left out), best first; ties go by the guide's
    // title, then its path, then file order. An empty query matches nothing.
    std::vector<NameHit> Rank(std::string_view query, std::size_t limit) const;

private:
    struct Name {
        std::uint32_t Guide = 0;
        std::int32_t Offset = 0;
        std::uint32_t TextStart = 0, TextLength = 0;
        std::uint32_t FoldedStart = 0, FoldedLength = 0;
        std::uint32_t WordLength = 0;  // of the folded text's first word
    };
    std::vector<Guide> guides_;
    std::vector<Name> names_;
    std::string texts_;
    std::string folded_;
    std::vector<std::uint32_t> titleRank_;  // each guide's place in the order of titles, then paths
};

// How `query` answers `text` (a name's whole line), case folded as the index folds.
NameMatch MatchName(std::string_view foldedText, std::size_t wordLength, std::string_view foldedQuery);

// The byte ranges of `text` (UTF-8, not folded) that `query` matched, for
// marking them: one range for the whole-text matches, one a character for
// InOrder.
std::vector<std::pair<std::size_t, std::size_t>> MatchedRanges(std::string_view text, std::string_view query);

}  // namespace lorikeet
