#pragma once

#include <ostream>

#include "cli/Cli.h"
#include "cli/CommandLine.h"

namespace lorikeet {

// lorikeet-cli search: every entry of every guide searched, in file order, a
// folder's guides (*.ng in any case, its subfolders too, links to folders
// followed once each) in byte order of their paths, no path the current
// folder, "-" standard input. The guides are searched side by side on worker
// threads, a large one in parts (for a literal); what they find is printed in
// the order of the guides and of their entries. Exit codes
// as grep's: 0 a hit, 1 none, 2 a pattern that does not compile, a guide that
// could not be read or a folder tree too large to walk whole (reported on
// `err`, the other guides still searched), or output that cannot be written.
int SearchCommand(const SearchRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
