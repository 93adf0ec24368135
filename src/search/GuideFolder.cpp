/*
 * Finds guide files in a folder, with or without its subfolders. One walk, a template over the two
 * standard directory iterators, hands each path to a callback; the sorted list is built on top of
 * it.
 */
#include "search/GuideFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lorikeet {

namespace fs = std::filesystem;

bool HasGuideExtension(std::string_view name) {
    // Keeps the substr below in range; the bare name ".ng" passes.
    if (name.size() < 3) return false;
    const std::string_view tail = name.substr(name.size() - 3);
    return tail[0] == '.' && (tail[1] == 'n' || tail[1] == 'N') && (tail[2] == 'g' || tail[2] == 'G');
}

namespace {

// A regular file (through a link too) with a guide's name.
bool IsGuide(const fs::directory_entry& entry) {
    std::error_code ec;
    // The name is tested first, which spares other files a status query. A link that leads nowhere
    // counts as no regular file.
    return HasGuideExtension(entry.path().filename().native()) && entry.is_regular_file(ec);
}

template <typename Iterator>
bool Walk(const fs::path& folder, const std::function<bool(const std::string&)>& found,
          const std::atomic<bool>* stop) {
    std::error_code ec;
    Iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    // increment(ec) reports an error through `ec`, where ++ would throw.
    for (; it != Iterator(); it.increment(ec)) {
        if (ec) break;
        // Looked at before each entry. Relaxed order is enough, as no other data is read on the
        // strength of the flag.
        if (stop && stop->load(std::memory_order_relaxed)) break;
        if (IsGuide(*it) && !found(it->path().native())) break;
    }
    return true;
}

}  // namespace

bool ForEachGuideIn(const std::string& folder, bool recursive, const std::function<bool(const std::string&)>& found,
                    const std::atomic<bool>* stop) {
    std::error_code ec;
    const fs::path path(folder);
    if (!fs::is_directory(path, ec)) return false;
    return recursive ? Walk<fs::recursive_directory_iterator>(path, found, stop)
                     : Walk<fs::directory_iterator>(path, found, stop);
}

std::vector<std::string> GuidesIn(const std::string& folder, bool recursive, bool& readable) {
    std::vector<std::string> guides;
    readable = ForEachGuideIn(folder, recursive, [&](const std::string& path) {
        guides.push_back(path);
        return true;
    });
    // Byte order puts "B.ng" before "a.ng".
    std::sort(guides.begin(), guides.end());
    return guides;
}

}  // namespace lorikeet
