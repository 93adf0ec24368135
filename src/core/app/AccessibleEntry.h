#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Translate.h"
#include "export/EntryText.h"
#include "text/CodePage.h"

namespace lorikeet {

class GuideFile;

// What a screen reader is said of a line that is a link. Orca reads a text
// view's lines on their own, with no word of links (the desktop's hypertext
// interface is one Qt does not offer), but speaks a change of the focused
// object's description: so the view's description names the selected line's kind.
inline constexpr std::string_view LinkDescription = LK_TEXT("Screen reader", "link");

// What a screen reader is told of the entry a guide window shows: the text
// Copy Entry copies (the lines as shown), the entry's name, the caret at the
// start of the selected line and what that line is. The text is made again
// only when another entry is shown, or the same in another code page.
class AccessibleEntry {
public:
    // Brings the text up to the entry in `guide`'s buffer, read in `page`;
    // true when it changed.
    bool Update(const GuideFile& guide, CodePage page);

    const EntryLines& Shown() const { return shown_; }
    const std::string& Name() const { return name_; }
    // The start of the selected line.
    int Caret(const GuideFile& guide) const;
    // LinkDescription, translated, when the selected line is a link, else empty.
    std::string Description(const GuideFile& guide) const;

private:
    std::int32_t entry_ = -1;
    int lines_ = -1;
    CodePage page_ = CodePage::CP437;
    EntryLines shown_;
    std::string name_;
};

}  // namespace lorikeet
