#pragma once

#include <string>

#include "text/CodePage.h"

namespace lorikeet {

class GuideFile;

// What the frame's status bar shows for the active guide: its title, the
// name of the entry shown and, in a long entry, which of its lines is selected.
struct GuideStatus {
    std::string Title;
    std::string Entry;     // the entry's name, as search results and exports name it; empty for none
    std::string Position;  // "Line 12 of 340"; empty for a short entry
    friend bool operator==(const GuideStatus&, const GuideStatus&) = default;
};

// `page` is the code page of the window's standard font, in which the title is DOS text.
GuideStatus StatusOf(const GuideFile& guide, CodePage page);

}  // namespace lorikeet
