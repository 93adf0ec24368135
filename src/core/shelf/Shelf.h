#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "guide/GuideFolderWalk.h"
#include "home/GuideDirectory.h"
#include "shelf/ShelfGuide.h"

namespace lorikeet {

// A guide the shelf lists: its name on the shelf and its listing (the path
// it was found at, title, size, time, or the error opening it would give).
struct ShelfEntry {
    std::string Name;
    GuideListing Listing;
};

struct ShelfList {
    std::vector<ShelfEntry> Guides;  // in the byte order of their names
    std::size_t Missing = 0;         // roots that name nothing
    bool LimitReached = false;       // a folder tree too large to walk whole
};

// The guides under a set of roots (guide files and folders, a folder walked
// as the Guide Directory walks it), each known by a name relative to its
// root: "sub/A.NG" under a folder, a file's own name for a file root. With
// more than one root each name starts with its root's label (the root's own
// name, made unique with "~2", "~3" in the order given), so "docs/sub/A.NG".
// Names are bytes, '/' between folders, stable while the roots are.
//
// A name resolves only to a regular file with a guide's name inside its root
// as the root is on disk: "", ".", "..", empty parts, a leading '/', a NUL
// and links whose target lies outside are refused. Every member is safe to
// call from many threads.
class Shelf {
public:
    explicit Shelf(const std::vector<std::string>& roots, const ScanLimits& limits = {});
    Shelf(const Shelf&) = delete;
    Shelf& operator=(const Shelf&) = delete;

    // Walks the roots now.
    ShelfList List() const;

    // The canonical path of the guide `name` stands for; nothing when it
    // stands for none inside the roots.
    std::optional<std::string> Resolve(std::string_view name) const;

    // The guide `name` stands for, opened, or kept from an earlier call while
    // its file keeps its size, modification time and inode; null when Resolve
    // refuses the name. A guide that cannot be read comes back with its
    // OpenError set.
    std::shared_ptr<const ShelfGuide> Open(std::string_view name) const;

    // Opened guides kept at most; the least recently asked for goes first.
    static constexpr std::size_t MaxKept = 256;

private:
    struct Root {
        std::string Label;      // the first part of its guides' names; empty for the only root
        std::string Canonical;  // empty: the root names nothing
        bool IsFolder = false;
    };
    struct Kept {
        std::shared_ptr<const ShelfGuide> Guide;
        std::list<std::string>::iterator Use;
    };

    const Root* RootOf(std::string_view name, std::string_view& rest) const;
    std::string NameFor(const Root& root, std::string_view relative) const;

    std::vector<Root> roots_;
    ScanLimits limits_;
    mutable std::mutex lock_;
    mutable std::unordered_map<std::string, Kept> kept_;
    mutable std::list<std::string> uses_;  // most recent first
};

}  // namespace lorikeet
