#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

class SortedStringList;

// A guide window's caption: "<name> (<n>)" with the name shown as DisplayPath
// does, at most 98 bytes, never cut inside a UTF-8 character.
inline constexpr int GuideCaptionLimit = 98;
std::string GuideWindowCaption(std::string_view name, int number);

// A closed guide window takes the open-files entry of exactly its path out of
// the list (/a/X.ng and /a/x.ng are two guides); without one nothing happens.
void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath);

}  // namespace lorikeet
