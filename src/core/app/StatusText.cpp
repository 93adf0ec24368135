/*
 * Fills the status bar's strings for one guide; entry and position stay empty until it is
 * prepared.
 */
#include "app/StatusText.h"

#include "base/Translate.h"
#include "export/EntryText.h"
#include "guide/GuideFile.h"

namespace lorikeet {

GuideStatus StatusOf(const GuideFile& guide, CodePage page) {
    GuideStatus status;
    status.Title = ToUtf8(guide.Title.text(), page);
    if (guide.IsPrepared()) status.Entry = EntryHeading(guide, {page, AttributeCodes::Colours});
    // IsLong must be exactly 1; a zero line count shows nothing.
    if (guide.IsPrepared() && guide.Entry().IsLong == 1 && guide.LineCount > 0)
        status.Position = Filled(Tr("Status", "Line %1 of %2"),
                                 {std::to_string(guide.SelectedLine), std::to_string(guide.LineCount)});
    return status;
}

}  // namespace lorikeet
