#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

class ProfileFile;

// Where a guide was left: the entry shown, its selected line (from 1) and
// the window's zoom in percent.
struct GuidePosition {
    std::int32_t Offset = 0;
    std::uint16_t Line = 1;
    std::uint16_t Zoom = 100;
    friend bool operator==(const GuidePosition&, const GuidePosition&) = default;
};

// An entry offset above 0 and a line from 1, each written as decimal digits
// and nothing else; nothing for any other text.
std::optional<GuidePosition> ParseGuidePosition(std::string_view offset, std::string_view line);

// The last entry and line of each guide read, so that it opens there again.
// Section [Positions] of LKT.INI holds one key a guide, the key its path and
// the value "offset,line" or, zoomed, "offset,line,zoom", oldest first: the section is written whole in that
// order, so the first key is the one to drop when the list is full.
class GuidePositions {
public:
    static constexpr std::size_t Capacity = 200;

    struct Entry {
        std::string Guide;
        GuidePosition Position;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Whether `path` can be kept: an absolute path of up to PathCapacity
    // bytes without a zero byte. The keys are exact (two paths that differ
    // only in case are two guides) and encoded where a line could not hold
    // them (ProfileFile::EncodeKey).
    static bool CanStore(std::string_view path);

    // Makes `path` the newest entry with this position, dropping the oldest
    // beyond Capacity. False, with nothing changed, when the path cannot be
    // stored, the offset is not above 0, the line is 0 or the zoom is beyond
    // MinZoom..MaxZoom.
    bool Remember(std::string_view path, std::int32_t offset, std::uint16_t line, std::uint16_t zoom = 100);
    // The position kept for exactly this path.
    std::optional<GuidePosition> Find(std::string_view path) const;
    bool Forget(std::string_view path);

    // Oldest first.
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Reading drops the keys that could not have been written, values that
    // are not "offset,line" or "offset,line,zoom", and repeats of an earlier key (the first
    // counts); beyond Capacity the newest are kept.
    void Read(const ProfileFile& profile);
    // Replaces the section's keys with the list.
    void Write(ProfileFile& profile) const;

    friend bool operator==(const GuidePositions&, const GuidePositions&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace lorikeet
