/*
 * Collects the names of one guide: the menu captions first, then what a walk over its entries in
 * file order yields. Lines of kind 0 entries name the entry they lead to, while the other entries
 * provisionally offer their own first non-blank line. When the walk is over, the provisional names
 * of entries that got a name elsewhere are squeezed out. An error is returned beside the names
 * gathered up to it.
 */
#include "index/GuideNames.h"

#include <unordered_set>

#include "guide/EntrySequence.h"
#include "guide/GuideFile.h"
#include "text/CodePage.h"
#include "text/LineText.h"

namespace lorikeet {

std::string_view FirstWord(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? text : text.substr(0, blank);
}

GuideNames ReadGuideNames(std::string_view path, const std::atomic<bool>* stop) {
    GuideNames result;
    GuideFile guide;
    guide.Prepare();
    guide.Open(path, result.Error);
    if (result.Error != Error::None) return result;
    result.Title = TrimBlanks(StoredToUtf8(guide.Title.view()));

    std::unordered_set<std::int32_t> named;
    auto add = [&](std::int32_t offset, std::string text) {
        if (offset <= 0 || result.Names.size() >= MaxNamesPerGuide) return;
        text = std::string(TrimBlanks(text));
        if (text.empty()) return;
        // Marked only once a usable text is there, so an entry whose links are all blank still
        // gets its first line as a name.
        named.insert(offset);
        result.Names.push_back({offset, std::move(text)});
    };
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j)) add(menu.Slot(j).Offset, StoredToUtf8(menu.Slot(j).Caption.view()));
    }

    // A long entry's first line names it only when nothing else does, which
    // is known once the walk is done; it keeps its place in file order.
    std::vector<bool> firstLine(result.Names.size(), false);
    EntrySequence sequence;
    // The walk reads the file the header was read from, not the name again:
    // a guide replaced meanwhile cannot mix into its names.
    if (!sequence.Adopt(guide.DuplicateFile(), guide.FirstEntry)) {
        // The title and the menu names read so far stay in the result.
        result.Error = Error::FileNotFound;
        return result;
    }
    while (!(stop && stop->load(std::memory_order_relaxed)) && sequence.Next()) {
        if (sequence.Kind() == 0) {
            for (int i = 1; i <= sequence.LineCount(); ++i)
                if (sequence.LineTarget(i) > 0) add(sequence.LineTarget(i), PlainLineText(sequence.Line(i)));
            // Keeps firstLine as long as Names: the names just added by add() get false, and the
            // push_back below then lands on its own name's index.
            firstLine.resize(result.Names.size(), false);
            continue;
        }
        for (int i = 1; i <= sequence.LineCount(); ++i) {
            std::string text(TrimBlanks(PlainLineText(sequence.Line(i))));
            if (text.empty()) continue;
            if (result.Names.size() < MaxNamesPerGuide) {
                result.Names.push_back({sequence.Offset(), std::move(text)});
                firstLine.push_back(true);
            }
            break;
        }
    }
    switch (sequence.Ended()) {
        case EntrySequence::End::CutShort: result.Error = Error::FileDamaged; break;
        case EntrySequence::End::UnknownRecord: result.Error = Error::FileCorrupt; break;
        default: break;
    }
    if (result.Error != Error::None) result.DamagedAt = sequence.EndedAt();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < result.Names.size(); ++i) {
        // With menu→120, first line of 500 and a later short line→500, the middle name goes and
        // two remain, still in file order.
        if (firstLine[i] && named.count(result.Names[i].Offset)) continue;
        if (kept != i) result.Names[kept] = std::move(result.Names[i]);
        ++kept;
    }
    result.Names.resize(kept);
    return result;
}

}  // namespace lorikeet
