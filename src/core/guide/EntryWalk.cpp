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

void CollectStarts(const GuideFile& guide, std::vector<std::int32_t>& out) {
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j)) out.push_back(menu.Slot(j).Offset);
    }
    out.push_back(guide.InitialEntry());
}

std::vector<std::int32_t> WalkLinks(const GuideFile& guide,
                                    const std::function<bool(std::int32_t, std::vector<std::int32_t>&)>& enter,
                                    std::size_t* mostPending) {
    // An offset is marked when it is first met, before it waits to be entered:
    // a guide whose entries link to the same entries over and over keeps the
    // pending list at one slot per entry, and cycles end.
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> pending;
    auto meet = [&](std::int32_t offset) {
        if (InFile(guide, offset) && seen.insert(offset).second) pending.push_back(offset);
        if (mostPending) *mostPending = std::max(*mostPending, pending.size());
    };
    if (mostPending) *mostPending = 0;
    std::vector<std::int32_t> links;
    CollectStarts(guide, links);
    for (std::int32_t start : links) meet(start);

    std::vector<std::int32_t> found;
    while (!pending.empty()) {
        const std::int32_t offset = pending.back();
        pending.pop_back();
        links.clear();
        // Where no entry starts there is nothing to list or follow.
        if (!enter(offset, links)) continue;
        found.push_back(offset);
        for (std::int32_t link : links) meet(link);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::int32_t> ReachableEntries(GuideFile& guide, const std::function<void(std::int32_t)>& visit,
                                           std::size_t* mostPending) {
    return WalkLinks(
        guide,
        [&](std::int32_t offset, std::vector<std::int32_t>& links) {
            if (!guide.GoToEntry(offset)) return false;
            if (visit) visit(offset);
            CollectEntryLinks(guide, links);
            return true;
        },
        mostPending);
}

}  // namespace lorikeet
