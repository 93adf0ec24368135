#pragma once

#include <cstdint>
#include <functional>

namespace lorikeet {

class GuideFile;

enum class FileOrderWalked : std::uint8_t {
    Done,        // to where the file order ends
    Stopped,     // visit returned false
    Unreadable,  // the guide's file could not be walked at all
};

// Visits the entries of `guide` in file order, from its first entry record
// (FirstEntry) record after record (EntrySequence), each loaded through
// GoToEntry while visit(offset) runs. The walk reads the very file the guide
// has open, so a file renamed or replaced since changes nothing. It ends
// where the file order does (the end of the file, a record cut short or of no
// known kind) or when visit returns false.
FileOrderWalked ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit);

// Whether an entry record may start at `offset` of `guide`, for an offset
// from outside the guide (a command line): false when the file order shows
// none does (it passes `offset` by, or ends cleanly before it); true where a
// record starts there, or where a damaged file order ends before `offset`
// and only GoToEntry can tell.
bool EntryMayStartAt(GuideFile& guide, std::int32_t offset);

}  // namespace lorikeet
