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

// A saved guide that could not be opened again at start-up.
struct FailedReopen {
    std::string Path;
    ErrorCode Error = Error::None;
};

// One message for all of them, a line each: "<path>: <error text>".
std::string ReopenFailureText(const std::vector<FailedReopen>& failures);

}  // namespace lorikeet
