#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/LookupCommand.h"
#include "cli/McpCommand.h"
#include "export/ExportFormat.h"
#include "search/TextMatcher.h"

namespace lorikeet {

// When hits and styles are shown with terminal escapes.
enum class ColorWhen { Auto, Always, Never };

struct InfoRequest {
    std::string Guide;
};

struct ShowRequest {
    std::string Guide;
    std::optional<std::int32_t> Offset;
    bool Plain = false;
    ColorWhen Color = ColorWhen::Auto;
};

struct DumpRequest {
    std::string Guide;
    bool Plain = false;
};

struct SearchRequest {
    MatchOptions Match{.CaseSensitive = true};
    std::string Pattern;
    std::vector<std::string> Paths;  // none: the current folder
    bool Json = false;
    bool Count = false;
    bool FilesWithMatches = false;
    bool Quiet = false;
    std::optional<std::int64_t> MaxCount;  // matching lines a guide
    int After = 0;
    int Before = 0;
    ColorWhen Color = ColorWhen::Auto;
    unsigned Threads = 0;  // workers; 0: as many as the guides' bytes call for
};

struct ExportRequest {
    ExportFormat Format{};
    bool Force = false;
    std::string Guide;
    std::string OutDir;
};

struct BuildRequest {
    std::string Source;
    std::string Output;
};

struct ServeRequest {
    std::string Bind = "127.0.0.1";
    int Port = 8080;  // 0: any free port
    bool Quiet = false;
    std::vector<std::string> Paths;  // none: the current folder
};

// What the arguments ask for, each command with its own request.
struct CommandLine {
    enum class Command { Info, Show, Dump, Search, Lookup, Export, Build, Serve, Mcp };
    Command Which = Command::Info;
    InfoRequest Info;
    ShowRequest Show;
    DumpRequest Dump;
    SearchRequest Search;
    LookupOptions Lookup;
    ExportRequest Export;
    BuildRequest Build;
    ServeRequest Serve;
    McpRequest Mcp;
};

// The one parser of every command: options anywhere among the arguments,
// "--" ends them, short options may share one dash. Returns the request, or
// nothing with `code` set after writing the help or --version to `out` (0)
// or one line naming the fault to `err` (2).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err, int& code);

// The text of lorikeet-cli --help.
std::string_view CliUsage();

}  // namespace lorikeet
