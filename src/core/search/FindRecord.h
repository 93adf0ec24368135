#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/FixedString.h"
#include "base/SortedStringList.h"

namespace lorikeet {

// The text to find of any sensible length: a longer one is refused, never cut.
inline constexpr int FindTextLimit = 255;
using FindTextString = FixedString<FindTextLimit>;

// The texts searched for in one window, in byte order, without duplicates,
// room for ten. When an eleventh different text comes, the one searched for
// longest ago makes room for it: the newest search is the likeliest to be
// repeated.
class FindHistory {
public:
    static constexpr std::size_t Room = 10;

    // A text already present is not added again, but counts as searched for now.
    void Add(std::string_view text);

    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    const std::string& operator[](std::size_t i) const { return list_[i]; }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    const SortedStringList& List() const { return list_; }

private:
    SortedStringList list_{Room, 0};
    std::array<FindTextString, Room> byAge_{};  // oldest first
    std::size_t ages_ = 0;
};

// The Find Text dialog's settings in a guide window, and its transfer record.
// A new window's record is all zero. Radio buttons are chosen by exactly 1.
struct FindRecord {
    FindHistory History;
    FindTextString Text;  // DOS text, as the dialog's combo box holds it
    std::uint16_t CaseSensitive = 0;
    std::uint16_t WholeWords = 0;
    std::uint16_t RegularExpression = 0;
    std::uint16_t Global = 0;          // every entry of the guide, in file order
    std::uint16_t SelectedText = 0;    // the selected line
    std::uint16_t CurrentSection = 0;  // the entry shown
    std::uint16_t Forward = 0;
    std::uint16_t Backward = 0;
    std::uint16_t FromCursor = 0;   // from the selected line on
    std::uint16_t EntireScope = 0;  // from the scope's start (its end, backward)
};

// Gives each empty radio group of the record its default: Current Section, Forward, Entire scope.
void FillFindDefaults(FindRecord& record);

}  // namespace lorikeet
