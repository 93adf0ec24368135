#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/ExportSink.h"

namespace lorikeet {

class GuideFile;

// Every entry an export writes: the entries of the file in file order, and
// every entry that a menu item, the first entry or a link of an entry found
// leads to, whether the walk met it or not. Each is an offset where an entry
// starts, so a link leads to an exported entry exactly when Contains says so.
class GuideEntries {
public:
    enum class Collected : std::uint8_t { All, Stopped, Unreadable };
    // Loads every entry once (the guide holds the last one afterwards).
    // `progress` hears of each entry found, with a total of 0; Stopped when
    // it said stop, Unreadable when the file could not be walked.
    Collected Collect(GuideFile& guide, const ExportProgress& progress = {});

    // In ascending order.
    std::span<const std::int32_t> Offsets() const { return offsets_; }
    std::size_t Count() const { return offsets_.size(); }
    bool Contains(std::int32_t offset) const;
    // Whether the menus or the first entry lead there, directly or through links.
    bool IsReached(std::int32_t offset) const;

private:
    std::vector<std::int32_t> offsets_;
    std::vector<bool> reached_;
};

}  // namespace lorikeet
