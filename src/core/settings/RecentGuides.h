#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

class ProfileFile;

// Whether `path` can be kept in LKT.INI as a guide's or a folder's path: absolute, at most
// PathCapacity bytes (what a guide's FileName holds), no line break or zero byte, and no blank at either
// end (the profile would trim it away).
bool IsStorablePath(std::string_view path);

// The guides opened last, newest first, as the File popup lists them. Paths
// are kept as they were given and compared byte for byte.
class RecentGuides {
public:
    static constexpr std::size_t Capacity = 10;

    // Puts `path` first, taking it out of its old place; the oldest falls off
    // beyond Capacity. False, with nothing changed, for a path that is not
    // storable (IsStorablePath).
    bool Record(std::string_view path);
    void Clear() { guides_.clear(); }

    // Positions count from 0, newest first, as in any container.
    std::size_t size() const { return guides_.size(); }
    bool empty() const { return guides_.empty(); }
    const std::string& operator[](std::size_t i) const { return guides_[i]; }
    auto begin() const { return guides_.cbegin(); }
    auto end() const { return guides_.cend(); }

    // Section [Recent] of LKT.INI: Total=n and File001 (the newest) to File<n>,
    // like [OpenFiles]. Reading skips entries that are not storable paths and
    // repeats, and stops at Capacity.
    void Read(const ProfileFile& profile);
    void Write(ProfileFile& profile) const;

    friend bool operator==(const RecentGuides&, const RecentGuides&) = default;

private:
    std::vector<std::string> guides_;
};

// Whether `path` names a regular file now (a symbolic link to one counts); a
// recent guide that does not is shown disabled.
bool GuideFileExists(std::string_view path);

}  // namespace lorikeet
