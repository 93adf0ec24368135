#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lorikeet {

// What SearchCommand returns for arguments it cannot take: the caller shows the usage.
inline constexpr int SearchUsageError = -1;

// lorikeet-cli search [-i] [-w] [-E] [--json] PATTERN PATH...; `args` come
// after the word search. Every entry of every guide is searched, in file
// order, a folder's guides (*.ng in any case, its subfolders too, links to
// folders followed once each) in byte order of their paths. Exit codes as
// grep's: 0 a hit, 1 none, 2 a pattern that does not compile, a guide that
// could not be read or a folder tree too large to walk whole (reported on
// `err`, the other guides still searched).
int SearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
