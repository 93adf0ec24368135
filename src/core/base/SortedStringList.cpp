#include "base/SortedStringList.h"

#include <algorithm>

namespace lorikeet {

SortedStringList::SortedStringList(std::size_t capacity, std::size_t growth)
    : capacity_(std::min(capacity, MaxEntries)), growth_(growth) {
    entries_.reserve(capacity_);
}

bool SortedStringList::Insert(std::string_view s) {
    // std::string compares through char_traits<char>, which orders bytes as unsigned values.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), s,
                                     [](const std::string& e, std::string_view v) { return std::string_view(e) < v; });
    if (at != entries_.end() && std::string_view(*at) == s) return false;
    if (entries_.size() >= capacity_) {
        if (growth_ == 0 || capacity_ >= MaxEntries) return false;
        // The room counts in steps; the storage itself grows as vectors do,
        // so that a long list is not copied on every tenth insertion.
        capacity_ = std::min(capacity_ + growth_, MaxEntries);
    }
    entries_.emplace(at, s);
    return true;
}

void SortedStringList::RemoveAt(std::size_t i) {
    if (i < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool SortedStringList::Contains(std::string_view s) const {
    return std::binary_search(entries_.begin(), entries_.end(), s,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

}  // namespace lorikeet
