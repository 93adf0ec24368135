/*
 * Keeps a copy of the shown entry's text and name for a screen reader, made again only when the
 * entry, its line count or the code page changes. Call Update before Caret, which looks up the
 * selected line in the kept text.
 */
#include "app/AccessibleEntry.h"

#include "guide/GuideFile.h"
#include "view/EntryView.h"

namespace lorikeet {

bool AccessibleEntry::Update(const GuideFile& guide, CodePage page) {
    // An unprepared guide counts as entry 0 with no lines.
    const std::int32_t entry = guide.IsPrepared() ? guide.History().Current() : 0;
    const int lines = guide.IsPrepared() ? guide.LineCount : 0;
    if (entry == entry_ && lines == lines_ && page == page_) return false;
    entry_ = entry;
    lines_ = lines;
    page_ = page;
    // The text is the same whatever ^A means: only the page changes it.
    const ExportStyle style{page, AttributeCodes::Colours};
    shown_ = EntryLinesText(guide, style);
    name_ = EntryHeading(guide, style);
    return true;
}

int AccessibleEntry::Caret(const GuideFile& guide) const { return shown_.LineStart(guide.SelectedLine); }

std::string AccessibleEntry::Description(const GuideFile& guide) const {
    return LeadsToEntry(guide, guide.SelectedLine) ? Translated("Screen reader", LinkDescription) : std::string{};
}

}  // namespace lorikeet
