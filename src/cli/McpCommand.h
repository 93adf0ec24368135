#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace lorikeet {

struct McpRequest {
    std::vector<std::string> Paths;  // none: the current folder
};

// lorikeet-cli mcp: a Model Context Protocol server on standard input
// (env.InputFd) and `out`, one message a line, until the input ends. `out`
// carries only the protocol; what goes wrong besides is told on `err`.
// Exit 0 at the end of the input, 2 when the input or the output fails.
int McpCommand(const McpRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
