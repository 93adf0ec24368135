#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lorikeet {

// Runs lorikeet-cli with its arguments (without the program name); returns the exit code.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
