#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// An ordered list of owned strings, kept in ascending order of a plain byte
// comparison (case-sensitive, bytes as unsigned values). A string equal to
// one already present is not kept. The list starts with room for a given
// number of entries and grows by a fixed step when full, never past MaxEntries;
// a step of 0 keeps the list at its first size.
class SortedStringList {
public:
    static constexpr std::size_t MaxEntries = 16380;
    static constexpr std::size_t DefaultGrowth = 10;

    explicit SortedStringList(std::size_t capacity, std::size_t growth = DefaultGrowth);

    // True when the string was added; false for a duplicate or a full list.
    bool Insert(std::string_view s);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t Capacity() const { return capacity_; }

    // Positions count from 0 in sorted order, as in any container.
    const std::string& operator[](std::size_t i) const { return entries_[i]; }
    void RemoveAt(std::size_t i);
    bool Contains(std::string_view s) const;
    void Clear() { entries_.clear(); }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    friend bool operator==(const SortedStringList& a, const SortedStringList& b) { return a.entries_ == b.entries_; }

private:
    std::vector<std::string> entries_;
    std::size_t capacity_;
    std::size_t growth_;
};

}  // namespace lorikeet
