#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/ErrorCode.h"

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

// Bounds that keep a scan of a huge tree (an NG directory of "/") short.
struct ScanLimits {
    std::size_t MaxGuides = 20000;
    std::size_t MaxFolders = 20000;
    std::size_t MaxEntries = 1000000;  // names looked at, guides or not
    int MaxDepth = 32;                 // folders below the root
};

struct ScanSummary {
    std::size_t Guides = 0;   // listings handed on
    std::size_t Folders = 0;  // folders read, the root included
    std::size_t UnreadableFolders = 0;
    bool RootUnreadable = false;
    bool LimitReached = false;  // the list is incomplete
    bool Cancelled = false;
};

// Only names ending in ".ng", in any case, are looked at: the Open dialog's
// pattern, and opening every other file of a tree would cost a read each.
bool IsGuideFileName(std::string_view name);

// Lists every guide in `root` and its subfolders, handing each to `found` as
// it is met (in no particular order). Only regular files are opened, never
// so as to block (a FIFO is passed over); a file whose first two bytes are
// neither "NG" nor "EH" is no guide and left out. Links to folders are
// followed, but each folder is read once, so link loops end. `stop`, when
// given, is asked before every name is looked at; true ends the scan there
// (Cancelled).
ScanSummary ScanGuideDirectory(const std::string& root, const ScanLimits& limits,
                               const std::function<void(GuideListing&&)>& found,
                               const std::function<bool()>& stop = {});

}  // namespace lorikeet
