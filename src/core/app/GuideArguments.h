#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/HandOver.h"
#include "base/ErrorCode.h"

namespace lorikeet {

// What the command line (what the toolkit left of argv) asks for: every
// argument after the program's name is a guide, made absolute against the
// working directory since the name is kept for later starts, except
// "--goto NAME" (or "--goto=NAME"; a "--goto" last takes an empty NAME),
// which opens Go To with NAME typed; the last one counts. A first "--" ends
// the options. A guide that is no existing file and ends in '#' and digits
// (below 2^31) is the guide before the '#' at its entry at that offset:
// "clip.ng#1234". Paths and names stay bytes: one that is not UTF-8 opens
// as it is.
struct StartArguments {
    std::vector<HandOverGuide> Guides;
    std::optional<std::string> GoTo;
    std::string Error;  // when set, a line for standard error: nothing else holds
};
StartArguments ReadStartArguments(int argc, const char* const* argv, const std::string& workingDirectory,
                                  const std::function<bool(const std::string&)>& fileExists);

// Said when a guide named with an offset has no entry there: it opens where it opens.
std::string NoEntryAtText(std::int32_t offset);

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
