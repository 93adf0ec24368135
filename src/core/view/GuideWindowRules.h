#pragma once

#include <string>
#include <string_view>

namespace lorikeet {

class SortedStringList;

// A guide window's caption: "<name> (<n>)" with the name shown as DisplayPath
// does, at most 98 bytes, never cut inside a UTF-8 character.
inline constexpr int GuideCaptionLimit = 98;
std::string GuideWindowCaption(std::string_view name, int number);

// A closed guide window takes the first open-files entry naming its guide, in
// any ASCII case, out of the list; without one nothing happens.
void ForgetOpenFile(SortedStringList& openFiles, std::string_view guidePath);

}  // namespace lorikeet
