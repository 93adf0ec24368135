#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorikeet {

inline constexpr std::string_view HelpGuideFileName = "lorikeet-help.ng";

// Where the viewer looks for its own help guide, in order, given the folder
// its program file is in: where installing puts it (PREFIX/bin/lorikeet and
// PREFIX/share/lorikeet/lorikeet-help.ng), then where the build writes it
// (the program in the build folder, the guide in its help/ folder). Both are
// found from the program's own folder, so the installed program names no
// folder of the machine it was built on.
std::vector<std::string> HelpGuideCandidates(std::string_view programDir);

// The first candidate that is a regular file now; empty when there is none.
std::string FindHelpGuide(const std::vector<std::string>& candidates);

// The message when none is found, naming where it was looked for.
std::string HelpGuideMissingText(const std::vector<std::string>& candidates);

}  // namespace lorikeet
