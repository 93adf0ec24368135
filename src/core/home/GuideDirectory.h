#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/ErrorCode.h"
#include "guide/GuideFolderWalk.h"

namespace lorikeet {

// One guide the directory lists, from its file and its header alone.
struct GuideListing {
    std::string Path;      // the folder's path joined with the file name
    std::string FileName;  // bytes as the file system gives them
    std::string Title;     // the header's title: DOS text, up to 40 bytes
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;  // seconds since the epoch
    // Other than None for a guide that cannot be opened: the error opening it
    // would report (ErrorText gives the text). Too short to hold a header or
    // unreadable: FileCorrupt; no access, or a path longer than a guide can
    // be opened by: FileNotFound.
    ErrorCode Error = Error::None;
    friend bool operator==(const GuideListing&, const GuideListing&) = default;
};

// The listing of the one file `name` in the open folder `folder` (AT_FDCWD
// for a path), read as the scan reads each; nothing for a file that is no
// guide or that went away. `path` is what the listing calls it.
std::optional<GuideListing> ReadGuideListing(int folder, const char* name, std::string path);

// Lists every guide GuideFolderWalk meets in `root` and its subfolders,
// handing each to `found` as it is met (in no particular order). Only
// regular files are opened, never so as to block (a FIFO is passed over); a
// file whose first two bytes are neither "NG" nor "EH" is no guide and left
// out. `stop`, when given, is asked before every name is looked at; true
// ends the scan there (Cancelled).
ScanSummary ScanGuideDirectory(const std::string& root, const ScanLimits& limits,
                               const std::function<void(GuideListing&&)>& found,
                               const std::function<bool()>& stop = {});

}  // namespace lorikeet
