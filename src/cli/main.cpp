#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "cli/Cli.h"
#include "cli/CliIo.h"

namespace {

// Serving is the program lorikeet-serve beside this one (the build tree) or in
// ../libexec/lorikeet (an installation), found from this program's own path and
// never from PATH; it is given the same arguments, which it reads again.
int RunServeProgram(char** argv, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "lorikeet-cli: cannot find lorikeet-serve: " << ec.message() << "\n";
        return 2;
    }
    const std::filesystem::path dir = self.parent_path();
    int lastError = ENOENT;
    for (const std::filesystem::path& program :
         {dir / "lorikeet-serve", dir.parent_path() / "libexec" / "lorikeet" / "lorikeet-serve"}) {
        ::execv(program.c_str(), argv);
        lastError = errno;
    }
    err << "lorikeet-cli: cannot start lorikeet-serve: " << std::strerror(lastError) << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    lorikeet::CliEnvironment env;
    env.OutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
    const char* noColor = std::getenv("NO_COLOR");
    env.NoColor = noColor && *noColor;
    env.InputFd = STDIN_FILENO;
    env.Serve = [argv](const lorikeet::ServeRequest&, std::ostream& err) {
        std::cout.flush();
        return RunServeProgram(argv, err);
    };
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
