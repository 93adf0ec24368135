#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lorikeet {

// Runs lorikeet-cli with its arguments (without the program name); returns the
// exit code. `outIsTerminal` lets show use the terminal's bold and underline.
int RunCli(const std::vector<std::string>& args, bool outIsTerminal, std::ostream& out, std::ostream& err);
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
