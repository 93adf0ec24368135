#pragma once

#include <cstdint>
#include <functional>

namespace lorikeet {

class GuideFile;

// Visits the entries of `guide` in file order, from its first entry record
// (FirstEntry) record after record (EntrySequence), each loaded through
// GoToEntry while visit(offset) runs. The walk ends where the file order does
// (the end of the file, a record cut short or of no known kind) or when visit
// returns false; false only in that last case.
bool ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit);

}  // namespace lorikeet
