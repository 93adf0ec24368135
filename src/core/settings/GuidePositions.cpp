/*
 * Keeps a list of positions by path, oldest first, and moves it to and from a profile section.
 * Remember puts an entry at the back and drops the front one when the list grows too long, while
 * Find and Forget compare paths byte for byte. Read rebuilds the list from key lines under the
 * same limits as Remember, so both ways in leave the same kind of entry, and Write puts it back.
 */
#include "settings/GuidePositions.h"

#include <algorithm>
#include <limits>

#include "base/Path.h"
#include "base/ZoomLimits.h"
#include "settings/ProfileFile.h"
#include "settings/RecentGuides.h"

namespace lorikeet {

namespace {

constexpr std::string_view Section = "Positions";

// Digits only, at least one, up to `limit`.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t limit) {
    // Ten digits stay far below the int64 limit, so the value cannot overflow before it is
    // compared with `limit`. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

}  // namespace

std::optional<GuidePosition> ParseGuidePosition(std::string_view offset, std::string_view line) {
    const auto o = ParseNumber(offset, std::numeric_limits<std::int32_t>::max());
    const auto l = ParseNumber(line, std::numeric_limits<std::uint16_t>::max());
    if (!o || !l || *o == 0 || *l == 0) return std::nullopt;
    return GuidePosition{static_cast<std::int32_t>(*o), static_cast<std::uint16_t>(*l)};
}

bool GuidePositions::CanStore(std::string_view path) {
    // Keys of this section are exact and encoded as they need: any byte but zero.
    return !path.empty() && path.front() == '/' && path.size() <= static_cast<std::size_t>(PathCapacity) &&
           path.find('\0') == std::string_view::npos;
}

bool GuidePositions::Remember(std::string_view path, std::int32_t offset, std::uint16_t line, std::uint16_t zoom) {
    if (!CanStore(path) || offset <= 0 || line == 0 || zoom < MinZoom || zoom > MaxZoom) return false;
    // Taking an older entry out first moves the path to the back instead of listing it twice.
    std::erase_if(entries_, [&](const Entry& e) { return e.Guide == path; });
    entries_.push_back({std::string(path), {offset, line, zoom}});
    if (entries_.size() > Capacity) entries_.erase(entries_.begin());
    return true;
}

std::optional<GuidePosition> GuidePositions::Find(std::string_view path) const {
    for (const Entry& e : entries_)
        if (e.Guide == path) return e.Position;
    return std::nullopt;
}

bool GuidePositions::Forget(std::string_view path) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.Guide == path; }) > 0;
}

void GuidePositions::Read(const ProfileFile& p) {
    entries_.clear();
    // Paths are exact: /a/X.ng and /a/x.ng are two guides.
    for (ProfileFile::KeyValue& kv : p.ExactEntries(Section)) {
        const std::string_view value = kv.Value;
        const std::size_t comma = value.find(',');
        // For "120,7,150" comma is 3 and second is 5, so the line is the one character at 4.
        // Without a second comma the count passed to substr is huge and is cut to the rest of the
        // value.
        const std::size_t second = comma == std::string_view::npos ? comma : value.find(',', comma + 1);
        auto position = comma == std::string_view::npos
                            ? std::nullopt
                            : ParseGuidePosition(value.substr(0, comma), value.substr(comma + 1, second - comma - 1));
        if (position && second != std::string_view::npos) {
            const auto zoom = ParseNumber(value.substr(second + 1), std::numeric_limits<std::uint16_t>::max());
            if (zoom && *zoom >= MinZoom && *zoom <= MaxZoom) {
                position->Zoom = static_cast<std::uint16_t>(*zoom);
            } else {
                // A zoom that is no number or out of range drops the whole entry, not just the
                // zoom.
                position.reset();
            }
        }
        if (!position || !CanStore(kv.Key)) continue;
        entries_.push_back({std::move(kv.Key), *position});
    }
    if (entries_.size() > Capacity)
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(Capacity));
}

void GuidePositions::Write(ProfileFile& p) const {
    // AppendString does not look for an existing key, so the old ones must go first.
    p.RemoveKeys(Section);
    for (const Entry& e : entries_) {
        std::string value = std::to_string(e.Position.Offset) + "," + std::to_string(e.Position.Line);
        // At 100 % the value stays as it always was.
        if (e.Position.Zoom != 100) value += "," + std::to_string(e.Position.Zoom);
        p.AppendString(Section, e.Guide, value);
    }
}

}  // namespace lorikeet
