/*
 * Reads raw chunks from the input descriptor and feeds them to a reader, which calls back with
 * messages; the server's answers go to `out`. A flag shared by the callback and the loop records
 * whether the last write succeeded, and a failed one ends the run.
 */
#include "cli/McpCommand.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "base/Path.h"
#include "mcp/McpServer.h"
#include "mcp/MessageReader.h"

namespace lorikeet {

int McpCommand(const McpRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    GuideTools tools(request.Paths);
    McpServer server(tools, LORIKEET_VERSION_TEXT);
    MessageReader reader;
    bool written = true;
    const auto onMessage = [&](std::string_view line, bool tooLong) {
        // One chunk can hold several messages; those after a failed write are dropped.
        if (!written) return;
        const std::string answer = tooLong ? server.TooLong() : server.Handle(line);
        if (tooLong) err << "lorikeet-cli: mcp: a message larger than 1 MB was refused\n";
        if (answer.empty()) return;
        // Each answer goes out whole at once: the client waits for it.
        out << answer << '\n';
        out.flush();
        written = static_cast<bool>(out);
    };
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t n = ::read(env.InputFd, buffer.data(), buffer.size());
        // A signal may interrupt the read before any data came; that is no failure, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err << "lorikeet-cli: mcp: standard input cannot be read: " << std::strerror(errno) << "\n";
            return 2;
        }
        if (n == 0) break;
        reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), onMessage);
        // A client gone (a closed pipe) ends the server.
        if (!written) return 2;
    }
    // May still call back and write, so the flag is looked at once more for the exit code.
    reader.Finish(onMessage);
    return written ? 0 : 2;
}

}  // namespace lorikeet
