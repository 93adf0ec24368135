#pragma once

#include <string>
#include <vector>

namespace lorikeet::test {

// What a run of lorikeet-cli gave: its exit code and everything it wrote.
struct CliRun {
    int code = -1;
    std::string out, err;
};

// Runs lorikeet-cli in this process with `args` (without the program name),
// its output going to a pipe unless `terminal` says a terminal.
CliRun Cli(const std::vector<std::string>& args, bool terminal = false);

}  // namespace lorikeet::test
