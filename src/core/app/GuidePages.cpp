/*
 * Finds the code page for a guide by path: first among the open guides, then from the font file
 * associated with it, else the default. A page comes from the character set of the standard font
 * in a freshly built font set.
 */
#include "app/GuidePages.h"

#include "fonts/FontAssociation.h"
#include "fonts/FontFile.h"
#include "fonts/FontSet.h"

namespace lorikeet {
namespace {

CodePage PageOfFonts(std::string_view fontDir, const PathString& fontFile) {
    FontSet set;
    MakeDefaultFontSet(set);
    ChooseWindowFonts(fontDir, fontFile, set);  // a font file that fails leaves the built-in set
    return CodePageForCharSet(set.Slot(FontSet::StandardBase).Font.lfCharSet);
}

}  // namespace

GuidePages::GuidePages(std::vector<std::pair<std::string, CodePage>> open, SortedStringList fileFonts,
                       std::string fontDir)
    : open_(std::move(open)), fileFonts_(std::move(fileFonts)), fontDir_(std::move(fontDir)) {
    // Reads the member, as the parameter has already been moved from. Made once here, so guides
    // without a font file of their own load no fonts.
    default_ = PageOfFonts(fontDir_, PathString{});
}

CodePage GuidePages::operator()(const std::string& path) const {
    for (const auto& [name, page] : open_)
        if (name == path) return page;
    const PathString fontFile = LookUpFontFile(fileFonts_, path);
    if (fontFile.empty()) return default_;
    return PageOfFonts(fontDir_, fontFile);
}

}  // namespace lorikeet
