#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "guide/GuideFolderWalk.h"
#include "index/GuideNames.h"
#include "index/NameIndex.h"

namespace lorikeet {

class NameCache;

struct IndexedGuideFile {
    std::string Path;
    GuideNames Names;  // Names.Error set: a damaged or unreadable guide, left out of the index
};

struct IndexBuildResult {
    std::vector<IndexedGuideFile> Guides;  // in the order of their paths
    std::size_t Read = 0;                  // guides read from their files
    std::size_t FromCache = 0;             // guides whose names the cache still held
    std::size_t Missing = 0;               // paths given that name nothing
    bool LimitReached = false;             // a folder tree too large to walk whole
    bool Stopped = false;
};

// The guides of `paths`: a folder stands for its guides and its subfolders'
// (walked as the Guide Directory walks them), a file for itself. Each is read
// on one of `threads` workers, or taken from `cache` when it is unchanged
// there; `cache` then holds every guide found, and no others. `stop` ends it
// early. The same guide named twice is read once.
IndexBuildResult BuildNames(std::span<const std::string> paths, NameCache* cache = nullptr,
                            const std::atomic<bool>* stop = nullptr, unsigned threads = 0,
                            const ScanLimits& limits = {});

// An index of every guide the build read whole; damaged guides are left out.
NameIndex MakeNameIndex(const IndexBuildResult& built);

}  // namespace lorikeet
