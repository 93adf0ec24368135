/*
 * Keeps a list of guide paths, newest first and without repeats, and carries it to and from the
 * settings profile. Record and Read both test paths with IsStorablePath and drop repeats, so Write
 * can number the entries from 1 just as they stand. A separate check asks the disk whether a path
 * is a regular file.
 */
#include "settings/RecentGuides.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>

#include "base/Path.h"
#include "settings/ProfileFile.h"

namespace lorikeet {

namespace {

constexpr std::string_view Section = "Recent";
constexpr std::string_view Prefix = "File";
constexpr std::string_view Total = "Total";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsStorablePath(std::string_view path) {
    // The first byte must be '/', which also rules out a leading blank.
    return !path.empty() && path.front() == '/' && path.size() <= static_cast<std::size_t>(PathCapacity) && !IsBlank(path.back()) &&
           ProfileFile::FitsOnLine(path);
}

bool RecentGuides::Record(std::string_view path) {
    if (!IsStorablePath(path)) return false;
    const auto old = std::find(guides_.begin(), guides_.end(), path);
    if (old != guides_.end()) guides_.erase(old);
    guides_.insert(guides_.begin(), std::string(path));
    if (guides_.size() > Capacity) guides_.resize(Capacity);
    return true;
}

void RecentGuides::Read(const ProfileFile& p) {
    guides_.clear();
    // A Total far beyond the list still reads only until the list is full.
    const std::int64_t total = std::clamp<std::int64_t>(p.GetInt(Section, Total, 0), 0, std::numeric_limits<std::int16_t>::max());
    // Skipped entries take no place: with Total=12 and File002 a repeat, File011 still becomes the
    // tenth guide.
    for (int i = 1; i <= total && guides_.size() < Capacity; ++i) {
        const auto value = p.Find(Section, NumberedKey(Prefix, i));
        if (!value || !IsStorablePath(*value)) continue;
        if (std::find(guides_.begin(), guides_.end(), *value) == guides_.end()) guides_.push_back(*value);
    }
}

void RecentGuides::Write(ProfileFile& p) const {
    // A file that never had the section does not get an empty one.
    if (guides_.empty() && !p.Find(Section, Total)) return;
    for (std::size_t i = 0; i < guides_.size(); ++i)
        p.WriteString(Section, NumberedKey(Prefix, static_cast<int>(i + 1)), guides_[i]);
    // No File keys are removed here, so after a longer list Total is what keeps Read from the old,
    // higher numbers.
    p.WriteString(Section, Total, std::to_string(guides_.size()));
}

bool GuideFileExists(std::string_view path) {
    // c_str() ends at a zero byte, so stat would otherwise test a shorter path.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace lorikeet
