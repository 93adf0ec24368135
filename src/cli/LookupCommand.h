#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace lorikeet {

struct LookupOptions {
    std::string Name;
    std::vector<std::string> Paths;  // none: the current directory
    std::size_t Limit = 20;
    bool Json = false;
};

// `lorikeet-cli lookup`: the names of entries ranked against `Name` as Go To
// ranks them, best first, one PATH:OFFSET:NAME line each (or one JSON object
// a line). Exit 0 found, 1 nothing, 2 an error (a guide that cannot be read
// is named on `err`, once).
int LookupCommand(const LookupOptions& options, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
