#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

class SortedStringList;

// A guide window's caption: "<file name> (<n>) - <title>", so that it
// leads with what tells guides apart even when a minimised window shows
// only its start; without a title "<file name> (<n>)". The file name is
// the path's last part, shown as DisplayPath does; `title` is UTF-8. At
// most 98 bytes, never cut inside a UTF-8 character.
inline constexpr int GuideCaptionLimit = 98;
std::string GuideWindowCaption(std::string_view path, std::string_view title, int number);

// A closed guide window takes the open-files entry of exactly its path out of
// the list (/a/X.ng and /a/x.ng are two guides); without one nothing happens.
void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath);

}  // namespace lorikeet
