#include "export/FileOrderWalk.h"

#include <limits>
#include <string>

#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"

namespace lorikeet {

bool ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit) {
    // The file-order walk finds the records (menu records among the entries
    // passed over, a record's padding by its size word); each is then loaded
    // by the guide's own reader, so what is exported is what the window shows.
    EntrySequence sequence;
    if (guide.FirstEntry <= 0 || !sequence.Open(std::string(guide.FileName.text()), guide.FirstEntry)) return true;
    while (sequence.Next(std::numeric_limits<std::int64_t>::max())) {
        const std::int32_t at = sequence.Offset();
        if (!guide.GoToEntry(at)) continue;
        if (!visit(at)) return false;
    }
    return true;
}

}  // namespace lorikeet
