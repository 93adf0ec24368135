#pragma once

#include <cstdint>
#include <vector>

namespace lorikeet {

class GuideFile;

// The links the entry now in the buffer leads to: line targets (See Also lines
// included), See Also slots, previous and next. Only offsets greater than 0
// and below the file size are kept.
void CollectEntryLinks(const GuideFile& guide, std::vector<std::int32_t>& out);

// Every entry reachable from the menu items and the first entry, each once, in
// ascending order of offset; offsets where no entry starts are left out.
// Loads each one through GoToEntry to follow its links, so the buffer holds
// the last one visited afterwards.
// `mostPending`, when given, receives the longest the list of entries waiting
// to be loaded grew: never more than the entries there are.
std::vector<std::int32_t> ReachableEntries(GuideFile& guide, std::size_t* mostPending = nullptr);

}  // namespace lorikeet
