#pragma once

#include <cstdint>
#include <functional>

namespace lorikeet {

class GuideFile;

// Visits the entries of `guide` in file order, from its first entry record
// (FirstEntry) record after record, each loaded through GoToEntry while
// visit(offset) runs. The walk ends at the end of the file, at the first
// offset where no entry starts (a menu record among the entries, a record cut
// short) or when visit returns false; false only in that last case.
bool ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit);

}  // namespace lorikeet
