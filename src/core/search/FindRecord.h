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

// Where a search looks: the entry shown, every entry of the guide in file
// order, or the selected line.
enum class FindScope : std::uint8_t { CurrentSection, Global, SelectedText };
enum class FindDirection : std::uint8_t { Forward, Backward };
// Where in its scope a search starts: at the scope's start (its end,
// backward) or after the selected line.
enum class FindStart : std::uint8_t { EntireScope, FromCursor };

// The Find Text dialog's settings in a guide window. A new window's record
// searches the entry shown, forward, from its start, with no option on; the
// dialog's transfer record holds the radio groups as words (FindTransfer).
struct FindRecord {
    FindHistory History;
    FindTextString Text;  // DOS text, as the dialog's combo box holds it
    std::uint16_t CaseSensitive = 0;
    std::uint16_t WholeWords = 0;
    std::uint16_t RegularExpression = 0;
    FindScope Scope = FindScope::CurrentSection;
    FindDirection Direction = FindDirection::Forward;
    FindStart Start = FindStart::EntireScope;
};

}  // namespace lorikeet
