#pragma once

#include <string>
#include <utility>
#include <vector>

#include "text/CodePage.h"
#include "base/SortedStringList.h"

namespace lorikeet {

// The code page each guide is read in by Search All Guides: an open guide's
// is its window's standard font's; any other's is that of the font file the
// settings associate with it, else of the font directory's default.ngf, else
// 437. Made on the user-interface thread from copies of what it needs and
// never changed afterwards, so the search's worker threads may all ask it.
class GuidePages {
public:
    GuidePages(std::vector<std::pair<std::string, CodePage>> open, SortedStringList fileFonts, std::string fontDir);

    CodePage operator()(const std::string& path) const;

private:
    std::vector<std::pair<std::string, CodePage>> open_;
    SortedStringList fileFonts_;
    std::string fontDir_;
    CodePage default_ = CodePage::CP437;
};

}  // namespace lorikeet
