// lorikeet-serve: `lorikeet-cli serve` in a program of its own, run by
// lorikeet-cli with the same arguments.
#include <unistd.h>

#include <iostream>

#include "cli/Cli.h"
#include "cli/ServeCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lorikeet::CliEnvironment env;
    env.InputFd = STDIN_FILENO;
    env.Serve = [](const lorikeet::ServeRequest& request, std::ostream& err) {
        return lorikeet::ServeCommand(request, err);
    };
    const int code = lorikeet::RunCli(args, env, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
