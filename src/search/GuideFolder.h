#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

// Whether a file name ends in ".ng" in any case.
bool HasGuideExtension(std::string_view name);

// Calls found(path) for every regular file named *.ng (in any case) in
// `folder`, and in its subfolders when `recursive`, in the order the file
// system gives them, until found returns false or `stop` (may be null) is
// set. Paths are the folder's bytes joined with the names, never converted.
// Symbolic links to folders are not followed, so links cannot make a loop;
// unreadable subfolders are passed over. False when `folder` itself cannot
// be read as a folder.
bool ForEachGuideIn(const std::string& folder, bool recursive, const std::function<bool(const std::string&)>& found,
                    const std::atomic<bool>* stop = nullptr);

// The guides of a folder in byte order of their paths, for output that does
// not depend on the file system's order; false in `readable` as above.
std::vector<std::string> GuidesIn(const std::string& folder, bool recursive, bool& readable);

}  // namespace lorikeet
