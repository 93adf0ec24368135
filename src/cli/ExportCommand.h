#pragma once

#include <ostream>

#include "cli/CommandLine.h"

namespace lorikeet {

// Exit codes of `lorikeet-cli export` besides 0 (written), 2 (wrong usage)
// and the guide's open errors (60, 70, 80, 90).
namespace ExportExit {
inline constexpr int NotWritten = 3;  // OUTDIR could not be made, opened or written
inline constexpr int NotEmpty = 4;    // OUTDIR already holds files and --force was not given
}  // namespace ExportExit

// `lorikeet-cli export --format html|md|txt [--force] GUIDE OUTDIR`: every
// entry of the guide into OUTDIR, written whole or not at all.
int ExportCommand(const ExportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace lorikeet
