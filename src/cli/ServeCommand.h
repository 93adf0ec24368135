#pragma once

#include <ostream>

#include "cli/CommandLine.h"

namespace lorikeet {

// lorikeet-cli serve: the web pages of src/core/web over HTTP/1.1, until
// SIGTERM or SIGINT. Says where it listens on `err`, then writes the access
// log there in Common Log Format (none with Quiet). Exit 0 once stopped by a
// signal, 2 when no path names anything or the address cannot be had.
int ServeCommand(const ServeRequest& request, std::ostream& err);

}  // namespace lorikeet
