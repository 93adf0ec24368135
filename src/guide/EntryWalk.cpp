/*
 * Finds the entries of a guide by following links from the menus and the initial entry. A stack
 * holds the offsets still to load; each entry is loaded into the guide's one buffer, shown to
 * `visit`, and its links are then read from that buffer.
 */
#include "guide/EntryWalk.h"

#include <algorithm>
#include <unordered_set>

#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

bool InFile(const GuideFile& guide, std::int32_t offset) { return offset > 0 && offset < guide.FileSize; }

}  // namespace

void CollectEntryLinks(const GuideFile& guide, std::vector<std::int32_t>& out) {
    auto add = [&](std::int32_t offset) {
        if (InFile(guide, offset)) out.push_back(offset);
    };
    const EntryBuffer& e = guide.Entry();
    for (int i = 1; i <= guide.LineCount; ++i) add(e.LineTarget(i));
    for (int i = 1; i <= GuideFile::SeeAlsoSlots; ++i) add(guide.SeeAlso(i).Offset);
    add(guide.PreviousLink);
    add(guide.NextLink);
}

// The null makes an empty function, which the walk tests before calling.
std::vector<std::int32_t> ReachableEntries(GuideFile& guide) { return ReachableEntries(guide, nullptr); }

std::vector<std::int32_t> ReachableEntries(GuideFile& guide, const std::function<void(std::int32_t)>& visit) {
    std::vector<std::int32_t> pending;
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j) && InFile(guide, menu.Slot(j).Offset)) pending.push_back(menu.Slot(j).Offset);
    }
    if (InFile(guide, guide.InitialEntry())) pending.push_back(guide.InitialEntry());

    // Visited offsets are marked before loading, so cycles end.
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> found;
    while (!pending.empty()) {
        const std::int32_t offset = pending.back();
        pending.pop_back();
        // An offset may be pushed many times, once for each link to it; the repeats are dropped
        // here.
        if (!seen.insert(offset).second) continue;
        found.push_back(offset);
        guide.GoToEntry(offset);
        // `visit` must leave this entry in the buffer, since its links are collected right after.
        if (visit) visit(offset);
        CollectEntryLinks(guide, pending);
    }
    // The stack gives the entries in walk order, so the offsets are sorted at the end.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace lorikeet
