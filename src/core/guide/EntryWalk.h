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

// Where every walk along the links starts: each menu item, then the entry shown first.
void CollectStarts(const GuideFile& guide, std::vector<std::int32_t>& out);

// The one walk along the links: from the starts, every offset inside the
// file is met once, so cycles end; enter(offset, links) appends the links of
// the entry at `offset` and is false when no entry starts there. Returns the
// offsets entered, ascending. `mostPending`, when given, receives the longest
// the list of offsets waiting to be entered grew: never more than the
// entries there are.
std::vector<std::int32_t> WalkLinks(const GuideFile& guide,
                                    const std::function<bool(std::int32_t, std::vector<std::int32_t>&)>& enter,
                                    std::size_t* mostPending = nullptr);

// Every entry reachable from the menu items and the first entry, each once, in
// ascending order of offset; offsets where no entry starts are left out.
// Loads each one through GoToEntry to follow its links, so the buffer holds
// the last one visited afterwards. `visit`, when given, is called with each
// offset while its entry is in the buffer, in the order the walk loads them,
// so that a caller needs no second load. `mostPending` as for WalkLinks.
std::vector<std::int32_t> ReachableEntries(GuideFile& guide, const std::function<void(std::int32_t)>& visit = {},
                                           std::size_t* mostPending = nullptr);

}  // namespace lorikeet
