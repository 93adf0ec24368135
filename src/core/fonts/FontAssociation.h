#pragma once

#include <string>
#include <string_view>

#include "base/Ascii.h"
#include "base/Path.h"
#include "base/SortedStringList.h"

namespace lorikeet {

// How an association entry ("guide key,font file") stands to a guide.
enum class FontMatch { None, BaseName, Exact };

// Exact when the entry's key (before its first comma, lower-cased) equals
// the lower-cased guide path; BaseName when both hold a '/' and the texts
// after their last '/' are equal.
FontMatch MatchFontEntry(std::string_view entry, std::string_view guidePath);

// The font file associated with the guide, or an empty name. An entry for
// the guide's own path wins over one that only shares its base name; among
// equals the first in sorted order wins.
PathString LookUpFontFile(const SortedStringList& fileFonts, std::string_view guidePath);

// Makes `fontFileName` the guide's association: every entry for the guide's
// own path is replaced; entries of other guides that share its base name stay.
void RecordFontFile(SortedStringList& fileFonts, std::string_view guidePath, std::string_view fontFileName);

}  // namespace lorikeet
