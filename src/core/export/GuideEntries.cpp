/*
 * Builds the sorted list of entry offsets an export writes, with a flag for each telling whether
 * links lead there. Collect first walks the file in order, then follows the starts and the links
 * of the entries found, which can turn up entries the walk missed. The link graph gathered on the
 * way lets the flags be worked out from links already in memory. Collect has to run before
 * Contains and IsReached, which search the vectors it fills last; a run that ends early leaves
 * both empty.
 */
#include "export/GuideEntries.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "guide/FileOrderWalk.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

// The entries found, in the order found, with the links of each.
struct LinkGraph {
    std::vector<std::int32_t> offsets;
    // With two links for the first entry and none for the second the bounds are 0, 2, 2: entry i
    // owns the links from firstLink[i] up to firstLink[i + 1].
    std::vector<std::size_t> firstLink;  // offsets.size() + 1 bounds into links
    std::vector<std::int32_t> links;
    std::unordered_map<std::int32_t, std::size_t> index;

    LinkGraph() { firstLink.push_back(0); }
    bool Knows(std::int32_t offset) const { return index.contains(offset); }
    // The entry now loaded in `guide`.
    void Add(const GuideFile& guide, std::int32_t offset) {
        // The size before the push is the position the new entry gets, so this has to come first.
        index.emplace(offset, offsets.size());
        offsets.push_back(offset);
        CollectEntryLinks(guide, links);
        firstLink.push_back(links.size());
    }
};

}  // namespace

GuideEntries::Collected GuideEntries::Collect(GuideFile& guide, const ExportProgress& progress) {
    offsets_.clear();
    reached_.clear();
    LinkGraph graph;
    auto found = [&] { return !progress || progress(graph.offsets.size(), 0); };

    const FileOrderWalked walked = ForEachEntryInFileOrder(guide, [&](std::int32_t offset) {
        if (!graph.Knows(offset)) graph.Add(guide, offset);
        return found();
    });
    if (walked == FileOrderWalked::Stopped) return Collected::Stopped;
    if (walked == FileOrderWalked::Unreadable) return Collected::Unreadable;

    std::vector<std::int32_t> starts;
    CollectStarts(guide, starts);
    std::unordered_set<std::int32_t> nowhere;
    // Takes the offset by value, since Add may grow graph.links while the loop below reads from
    // it. False means the progress hook said stop; an offset that is out of range, known or
    // without an entry is passed over with true.
    auto consider = [&](std::int32_t offset) {
        if (offset <= 0 || offset >= guide.FileSize || graph.Knows(offset) || nowhere.contains(offset)) return true;
        if (!guide.GoToEntry(offset)) {
            nowhere.insert(offset);
            return true;
        }
        graph.Add(guide, offset);
        return found();
    };
    for (std::int32_t offset : starts)
        if (!consider(offset)) return Collected::Stopped;
    // The list of links grows as entries are added: every link is looked at once.
    for (std::size_t k = 0; k < graph.links.size(); ++k)
        if (!consider(graph.links[k])) return Collected::Stopped;

    // Reached: the walk along the links, over the links already collected.
    std::vector<bool> reached(graph.offsets.size(), false);
    WalkLinks(guide, [&](std::int32_t offset, std::vector<std::int32_t>& links) {
        const auto it = graph.index.find(offset);
        if (it == graph.index.end()) return false;
        const std::size_t i = it->second;
        reached[i] = true;
        links.insert(links.end(), graph.links.begin() + static_cast<std::ptrdiff_t>(graph.firstLink[i]),
                     graph.links.begin() + static_cast<std::ptrdiff_t>(graph.firstLink[i + 1]));
        return true;
    });

    // Sorts positions, not offsets, so that the reached flags can follow: offsets 300, 100 give
    // the order 1, 0. The binary searches below need the ascending result.
    std::vector<std::size_t> order(graph.offsets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return graph.offsets[a] < graph.offsets[b]; });
    offsets_.reserve(order.size());
    reached_.reserve(order.size());
    for (std::size_t i : order) {
        offsets_.push_back(graph.offsets[i]);
        reached_.push_back(reached[i]);
    }
    return Collected::All;
}

bool GuideEntries::Contains(std::int32_t offset) const {
    return std::binary_search(offsets_.begin(), offsets_.end(), offset);
}

bool GuideEntries::IsReached(std::int32_t offset) const {
    const auto it = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
    return it != offsets_.end() && *it == offset && reached_[static_cast<std::size_t>(it - offsets_.begin())];
}

}  // namespace lorikeet
