#pragma once

#include <string>
#include <string_view>

#include "base/Ascii.h"
#include "base/Path.h"
#include "base/SortedStringList.h"

namespace lorikeet {

// How an association entry ("guide key,font file") stands to a guide.
enum class FontMatch { None, BaseName, Folded, Exact };

// Exact when the entry's key (before its first comma) is the guide path byte
// for byte: /a/X.ng and /a/x.ng are two guides. Folded when they are equal
// without regard to ASCII case (older files lower-cased every key); BaseName
// when both hold a '/' and the texts after their last '/' are so equal.
FontMatch MatchFontEntry(std::string_view entry, std::string_view guidePath);

// The font file associated with the guide, or an empty name. An entry for
// the guide's own path wins over a folded one, and that over one that only
// shares its base name; among equals the first in sorted order wins.
PathString LookUpFontFile(const SortedStringList& fileFonts, std::string_view guidePath);

// Makes `fontFileName` the guide's association, keyed by its path as it is:
// every entry for exactly that path is replaced; others stay.
void RecordFontFile(SortedStringList& fileFonts, std::string_view guidePath, std::string_view fontFileName);

}  // namespace lorikeet
