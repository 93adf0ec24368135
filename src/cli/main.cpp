#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "cli/Cli.h"
#include "cli/CliIo.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    lorikeet::CliEnvironment env;
    env.OutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    const char* noColor = std::getenv("NO_COLOR");
    env.NoColor = noColor && *noColor;
    env.InputFd = STDIN_FILENO;
    // Standard output through write(2), so that a full disk is known by its errno.
    lorikeet::FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    int code = lorikeet::RunCli(args, env, out, std::cerr);
    out.flush();
    if (buffer.Error() != 0) {
        std::cerr << "lorikeet-cli: write error: " << std::strerror(buffer.Error()) << "\n";
        code = 2;
    }
    return code;
}
