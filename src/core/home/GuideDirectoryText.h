#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "home/GuideDirectory.h"
#include "home/GuideDirectoryList.h"

namespace lorikeet {

// The guide directory window's texts, all UTF-8.

// The title column: the title, and for a guide that cannot be opened the
// error it would report (after the title, if it has one).
std::string DirectoryTitleText(const GuideDirectoryList::Row& row);
// The file column: the path below the folder listed, shown as DisplayPath shows paths.
std::string DirectoryFileText(const GuideListing& listing, std::string_view root);
// "512 bytes", "4.5 KB", "120 KB", "2.3 MB" (1 KB is 1024 bytes).
std::string DirectorySizeText(std::uint64_t bytes);
// "2024-05-01 13:45" in local time; empty for a time the calendar cannot show.
std::string DirectoryDateText(std::int64_t secondsSinceEpoch);

// The line under the list: while the scan runs, how many were found; once it
// ended, how many there are (and how many the filter leaves), and what kept
// the list from being whole.
struct DirectoryState {
    std::string Root;
    bool Scanning = false;
    ScanSummary Summary;    // once the scan ended
    std::size_t Shown = 0;  // rows the filter leaves
    std::size_t Total = 0;  // guides found
    bool Filtered = false;
};
std::string DirectoryStatusText(const DirectoryState& state);

}  // namespace lorikeet
