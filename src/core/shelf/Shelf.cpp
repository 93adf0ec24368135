/*
 * Publishes the guides under a set of root files and folders by name, and opens them on request.
 * The constructor fixes each root's resolved path and a unique label; NameFor joins label and
 * relative path into a name, and RootOf takes it apart again. Resolve turns a name back into a
 * path, following links afresh on each call and refusing what leads out of the root. Open starts
 * from Resolve and shares recently used guides through kept_ and uses_, both guarded by lock_.
 */
#include "shelf/Shelf.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

namespace lorikeet {

namespace {

// The path with every link, "." and ".." resolved; empty when it leads nowhere.
std::string Canonical(const std::string& path) {
    // With a null buffer realpath allocates the result, which must go back through free.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Trailing slashes are dropped first, so "/a/b/" gives "b"; "/" alone gives an empty part.
std::string_view LastPart(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// What a folder's guides' paths start with.
std::string FolderPrefix(const std::string& folder) { return folder.ends_with('/') ? folder : folder + '/'; }

// The prefix must end in '/': "/srv/guides2/x" is then not taken as inside "/srv/guides/". An
// empty path, from a failed Canonical, is never inside.
bool Inside(const std::string& canonical, const std::string& prefix) {
    return canonical.size() > prefix.size() && canonical.starts_with(prefix);
}

// A name's parts under a folder root: each a name a folder can hold, the last a guide's.
bool ValidParts(std::string_view rest, int maxDepth) {
    if (rest.empty()) return false;
    int parts = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t slash = rest.find('/', at);
        const std::string_view part = rest.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        // A leading, trailing or doubled slash shows up here as an empty part.
        if (part.empty() || part == "." || part == "..") return false;
        // The guide itself is one part beyond the folders: with maxDepth 2, "a/b/c" passes this
        // test and "a/b/c/d" fails.
        if (++parts > maxDepth + 1) return false;
        if (slash == std::string_view::npos) return IsGuideFileName(part);
        at = slash + 1;
    }
}

}  // namespace

Shelf::Shelf(const std::vector<std::string>& roots, const ScanLimits& limits) : limits_(limits) {
    std::set<std::string, std::less<>> labels;
    for (const std::string& given : roots) {
        Root root;
        root.Canonical = Canonical(given);
        struct stat st {};
        if (!root.Canonical.empty() && ::stat(root.Canonical.c_str(), &st) == 0) {
            root.IsFolder = S_ISDIR(st.st_mode);
        } else {
            // The root stays in roots_ with an empty path: List counts it as missing and RootOf
            // passes it over.
            root.Canonical.clear();
        }
        std::string label(LastPart(root.Canonical.empty() ? given : root.Canonical));
        if (label.empty() || label == "/" || label == "." || label == "..") label = "root";
        std::string unique = label;
        // Roots /a/x, /b/x and /c/x become "x", "x~2" and "x~3". Each candidate is looked up, so a
        // folder really called "x~2" cannot clash.
        for (int n = 2; labels.contains(unique); ++n) unique = label + "~" + std::to_string(n);
        labels.insert(unique);
        root.Label = unique;
        roots_.push_back(std::move(root));
    }
    // The only folder needs no label; the only file is still called by its name.
    if (roots_.size() == 1 && roots_[0].IsFolder) roots_[0].Label.clear();
}

// RootOf must undo exactly what is built here, so change the two together.
std::string Shelf::NameFor(const Root& root, std::string_view relative) const {
    if (!root.IsFolder) return root.Label;
    if (root.Label.empty()) return std::string(relative);
    std::string name = root.Label;
    name += '/';
    name += relative;
    return name;
}

ShelfList Shelf::List() const {
    ShelfList list;
    for (const Root& root : roots_) {
        if (root.Canonical.empty()) {
            ++list.Missing;
            continue;
        }
        if (!root.IsFolder) {
            if (std::optional<GuideListing> listing = ReadGuideListing(AT_FDCWD, root.Canonical.c_str(), root.Canonical))
                list.Guides.push_back({NameFor(root, {}), std::move(*listing)});
            continue;
        }
        const std::string prefix = FolderPrefix(root.Canonical);
        GuideFolderWalk walk(root.Canonical, limits_);
        while (const GuideFolderFile* file = walk.Next()) {
            // A link out of the root is left out, as Resolve would refuse its name.
            if (!Inside(Canonical(file->Path), prefix)) continue;
            std::optional<GuideListing> listing = ReadGuideListing(file->Folder, file->Name, file->Path);
            if (!listing) continue;
            // Take is asked only once a file is known to lie inside the root and its listing was
            // read. A refusal ends this root's walk; later roots are still listed.
            if (!walk.Take()) break;
            // The name comes from the path as walked, not from a link's target: under /srv/guides,
            // "/srv/guides/dos/c" gives "dos/c".
            std::string name = NameFor(root, std::string_view(file->Path).substr(prefix.size()));
            list.Guides.push_back({std::move(name), std::move(*listing)});
        }
        list.LimitReached = list.LimitReached || walk.Summary().LimitReached;
    }
    std::sort(list.Guides.begin(), list.Guides.end(),
              [](const ShelfEntry& a, const ShelfEntry& b) { return a.Name < b.Name; });
    return list;
}

// Finds the root a name belongs to and leaves the part after its label in `rest`, which is set
// only when a root is returned.
const Shelf::Root* Shelf::RootOf(std::string_view name, std::string_view& rest) const {
    for (const Root& root : roots_) {
        if (root.Canonical.empty()) continue;
        if (!root.IsFolder) {
            if (name == root.Label) {
                rest = {};
                return &root;
            }
        } else if (root.Label.empty()) {
            rest = name;
            // The slash is required after the label, so "guides2/x" does not match the root
            // "guides".
            return &root;
        } else if (name.size() > root.Label.size() && name.starts_with(root.Label) && name[root.Label.size()] == '/') {
            rest = name.substr(root.Label.size() + 1);
            return &root;
        }
    }
    return nullptr;
}

std::optional<std::string> Shelf::Resolve(std::string_view name) const {
    // A zero byte would cut the name short in the C calls below, after the checks had seen all of
    // it.
    if (name.empty() || name.size() > PATH_MAX || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest;
    const Root* root = RootOf(name, rest);
    if (!root) return std::nullopt;
    std::string canonical;
    if (root->IsFolder) {
        if (!ValidParts(rest, limits_.MaxDepth)) return std::nullopt;
        const std::string prefix = FolderPrefix(root->Canonical);
        canonical = Canonical(prefix + std::string(rest));
        // ValidParts judges only the text; this catches links that lead out of the root, and files
        // that do not exist.
        if (!Inside(canonical, prefix)) return std::nullopt;
    } else {
        // A file root replaced by a link since start-up leads elsewhere.
        canonical = Canonical(root->Canonical);
        if (canonical != root->Canonical) return std::nullopt;
    }
    struct stat st {};
    if (::stat(canonical.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return canonical;
}

std::shared_ptr<const ShelfGuide> Shelf::Open(std::string_view name) const {
    std::optional<std::string> path = Resolve(name);
    if (!path) return nullptr;
    struct stat st {};
    const bool known = ::stat(path->c_str(), &st) == 0;
    const std::string key(name);
    {
        std::lock_guard lock(lock_);
        if (auto it = kept_.find(key); it != kept_.end()) {
            // A kept guide is reused only if path, size, time and inode all still match. The inode
            // tells apart a file replaced by another of equal size and time.
            const ShelfGuide& g = *it->second.Guide;
            if (known && g.Path() == *path && g.Size() == static_cast<std::uint64_t>(st.st_size) &&
                g.ModifiedNs() == static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec &&
                g.Inode() == static_cast<std::uint64_t>(st.st_ino)) {
                // splice moves the node without invalidating iterators, so the stored Use stays
                // good; the front is the latest used.
                uses_.splice(uses_.begin(), uses_, it->second.Use);
                return it->second.Guide;
            }
        }
    }
    // Opened outside the lock: one slow file holds up no other guide.
    auto guide = std::make_shared<const ShelfGuide>(key, *path);
    std::lock_guard lock(lock_);
    // Looked up again, because another thread may have stored the same name while the lock was
    // free. The later one replaces it, and callers holding the earlier guide keep it alive.
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.Guide = guide;
        uses_.splice(uses_.begin(), uses_, it->second.Use);
    } else {
        uses_.push_front(key);
        kept_.emplace(key, Kept{guide, uses_.begin()});
        if (kept_.size() > MaxKept) {
            // The key is read from the list node, so the map entry must go before pop_back.
            kept_.erase(uses_.back());
            uses_.pop_back();
        }
    }
    return guide;
}

}  // namespace lorikeet
