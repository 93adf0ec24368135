#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lorikeet {

class GuideFile;

// The links the entry now in the buffer leads to: line targets (See Also lines
// included), See Also slots, previous and next. Only offsets greater than 0
// and below the file size are kept.
void CollectEntryLinks(const GuideFile& guide, std::vector<std::int32_t>& out);

// Every entry reachable from the menu items and the first entry, each once, in
// ascending order of offset. Loads each one through GoToEntry to follow its
// links, so the buffer holds the last one visited afterwards.
std::vector<std::int32_t> ReachableEntries(GuideFile& guide);
// The same, calling visit(offset) while each entry is in the buffer, in the
// order the walk loads them, so that a caller needs no second load.
std::vector<std::int32_t> ReachableEntries(GuideFile& guide, const std::function<void(std::int32_t)>& visit);

}  // namespace lorikeet
