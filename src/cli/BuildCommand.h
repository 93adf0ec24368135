#pragma once

#include <ostream>

#include "cli/CommandLine.h"

namespace lorikeet {

// Exit codes of `lorikeet-cli build` besides 0 (written) and 2 (wrong usage);
// a source that cannot be read gives 60 like a guide that cannot be opened.
namespace BuildExit {
inline constexpr int Refused = 1;
inline constexpr int NotWritten = 3;
}  // namespace BuildExit

// `lorikeet-cli build SOURCE OUTPUT`: compiles the guide source and writes the
// guide whole or not at all (a temporary file beside OUTPUT, then a rename).
// A refused source gives one "SOURCE:LINE: message" line a fault on `err`.
int BuildCommand(const BuildRequest& request, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
