#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lorikeet {

struct ServeRequest;

// What the tool takes from its surroundings besides the arguments.
struct CliEnvironment {
    bool OutIsTerminal = false;  // colours and styles for --color=auto
    bool NoColor = false;        // NO_COLOR is set and not empty: auto means never
    int InputFd = 0;             // read for a guide given as "-"
    // Runs `serve` once its options are read; unset, serve is not part of this program.
    std::function<int(const ServeRequest&, std::ostream& err)> Serve;
};

// Runs lorikeet-cli with its arguments (without the program name); returns the
// exit code.
int RunCli(const std::vector<std::string>& args, const CliEnvironment& env, std::ostream& out, std::ostream& err);
int RunCli(const std::vector<std::string>& args, bool outIsTerminal, std::ostream& out, std::ostream& err);
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
