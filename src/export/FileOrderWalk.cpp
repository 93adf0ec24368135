#include "export/FileOrderWalk.h"

#include "guide/GuideFile.h"

namespace lorikeet {

bool ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit) {
    std::int32_t at = guide.FirstEntry;
    while (at > 0 && guide.GoToEntry(at)) {
        // A load reads its record to the end, so the file stands at the next
        // one, unless the record was cut short.
        const bool cut = guide.ReadFailed();
        const std::int64_t next = guide.Position();
        if (!visit(at)) return false;
        if (cut || next <= at || next >= guide.FileSize) break;
        at = static_cast<std::int32_t>(next);
    }
    return true;
}

}  // namespace lorikeet
