/*
 * Runs the command line program inside the test process and catches both output streams as
 * strings.
 */
#include "CliRun.h"

#include <sstream>

#include "cli/Cli.h"

namespace lorikeet::test {

CliRun Cli(const std::vector<std::string>& args, bool terminal) {
    std::ostringstream out, err;
    CliRun r;
    r.code = RunCli(args, terminal, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace lorikeet::test
