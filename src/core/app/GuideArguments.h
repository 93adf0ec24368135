#pragma once

#include <string>
#include <vector>

#include "base/ErrorCode.h"

namespace lorikeet {

// The guides named on the command line (what the toolkit left of argv):
// every argument after the program's name, a first "--" passed over, each
// made absolute against the working directory, since the name is kept for
// later starts. Paths stay bytes: a name that is not UTF-8 opens as it is.
std::vector<std::string> GuideArguments(int argc, const char* const* argv, const std::string& workingDirectory);

// A guide that could not be opened, and why.
struct FailedOpen {
    std::string Path;
    ErrorCode Error = Error::None;
};

// One message for the guides that could not be opened at one go (a start, a
// hand-over, an Open), a line each: "<path>: <error text>". However many there
// are, the box fits a screen: the first OpenFailureLines of them and how many
// more, each path of over OpenFailurePathChars characters shown by its start
// and its end.
inline constexpr std::size_t OpenFailureLines = 10;
inline constexpr std::size_t OpenFailurePathChars = 160;
std::string OpenFailureText(const std::vector<FailedOpen>& failures);
// The same for the saved guides that could not be opened again at start-up.
std::string ReopenFailureText(const std::vector<FailedOpen>& failures);

}  // namespace lorikeet
