#include "guide/FileOrderWalk.h"

#include <limits>

#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"

namespace lorikeet {

FileOrderWalked ForEachEntryInFileOrder(GuideFile& guide, const std::function<bool(std::int32_t offset)>& visit) {
    // The file-order walk finds the records (menu records among the entries
    // passed over, a record's padding by its rest length); each is then loaded
    // by the guide's own reader, so what is visited is what the window shows.
    if (guide.FirstEntry <= 0) return FileOrderWalked::Done;
    EntrySequence sequence;
    if (!sequence.Adopt(guide.DuplicateFile(), guide.FirstEntry)) return FileOrderWalked::Unreadable;
    while (sequence.Next(std::numeric_limits<std::int64_t>::max())) {
        const std::int32_t at = sequence.Offset();
        if (!guide.GoToEntry(at)) continue;
        if (!visit(at)) return FileOrderWalked::Stopped;
    }
    return FileOrderWalked::Done;
}

bool EntryMayStartAt(GuideFile& guide, std::int32_t offset) {
    if (guide.FirstEntry <= 0 || offset < guide.FirstEntry) return false;
    EntrySequence sequence;
    if (!sequence.Adopt(guide.DuplicateFile(), guide.FirstEntry)) return true;
    while (sequence.Next(std::numeric_limits<std::int64_t>::max())) {
        if (sequence.Offset() == offset) return true;
        if (sequence.Offset() > offset) return false;
    }
    // Within the records read, none starts there; past a damaged end, who knows.
    return sequence.Ended() != EntrySequence::End::EndOfFile && offset >= sequence.EndedAt();
}

}  // namespace lorikeet
