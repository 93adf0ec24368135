#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorCode.h"
#include "text/EntryName.h"  // TrimBlanks

namespace lorikeet {

// One name of an entry: the text of a menu item or a short-entry line that
// leads to it, as `show --plain` prints it, blanks cut at both ends.
struct NamedEntry {
    std::int32_t Offset = 0;  // the entry the name leads to
    std::string Text;
};

// What the index keeps of one guide.
struct GuideNames {
    std::string Title;  // UTF-8, blanks cut at the end
    std::vector<NamedEntry> Names;  // in file order: the menus, then the entries
    ErrorCode Error = Error::None;
    std::int64_t DamagedAt = 0;  // where the walk stopped when Error says damaged
};

// The most names one guide gives the index; a crafted guide cannot fill memory.
inline constexpr std::size_t MaxNamesPerGuide = 200000;

// Reads the names of the guide at `path`: every menu item and every short
// entry's line that leads somewhere, and for each long entry that no such
// line names, its first non-blank line. A guide that cannot be walked to its
// end gives what came before the damage and its error; `stop` ends the read
// early (the names so far, no error).
GuideNames ReadGuideNames(std::string_view path, const std::atomic<bool>* stop = nullptr);


// The word people type for a name: its text up to the first blank.
std::string_view FirstWord(std::string_view text);

}  // namespace lorikeet
