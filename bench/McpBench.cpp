/*
 * Times the guide server's tools twice over: called inside this process through McpServer, and
 * through pipes to a spawned lorikeet-cli. The requests are built before the loops, so looking up
 * a suitable entry is not timed. Server starts the process and sends initialize in its
 * constructor; after that RoundTrip sends one request and waits for its answer before the next may
 * go out.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleGuides.h"
#include "mcp/McpServer.h"

// POSIX leaves this declaration to the program; the child is given the same environment through
// it.
extern char** environ;

namespace {

using namespace lorikeet;

// The 36 generated guides (6 MB) that the folder searches are measured on.
struct Library {
    // dir is declared first and so exists when the guides are written into it.
    Library() : bytes(test::WriteGuideLibrary(dir.path(), 240)) {}
    test::TempDir dir;
    double bytes = 0;
};

const Library& Guides() {
    static const Library library;
    return library;
}

std::string Call(int id, const std::string& tool, const McpJson& arguments) {
    return McpJson{{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", {{"name", tool}, {"arguments", arguments}}}}.dump();
}

// An entry of the largest guide, well into it.
std::string ReadEntryCall() {
    // The first item of the first menu gives the offset of an index entry, and that entry's 51st
    // link gives the offset to request. The generated guide must keep a menu and at least 51 links
    // there.
    GuideTools tools({Guides().dir.path().string()});
    const std::string guide = "guide35.ng";  // named from the folder, as list_guides names it
    const std::optional<ToolResult> menus = tools.Call("guide_menus", {{"guide", guide}});
    const std::int64_t index = menus->Value["menus"][0]["items"][0]["offset"];
    const std::optional<ToolResult> first = tools.Call("read_entry", {{"guide", guide}, {"offset", index}});
    return Call(1, "read_entry", {{"guide", guide}, {"offset", first->Value["links"][50]["offset"]}});
}

std::string SearchCall(const std::string& pattern) { return Call(2, "search", {{"pattern", pattern}}); }

// lorikeet-cli mcp as an assistant runs it: a process on two pipes.
class Server {
public:
    explicit Server(const std::string& folder) {
        int in[2], out[2];
        // Close-on-exec keeps the original descriptors out of the child; the copies made by dup2
        // below do not carry the flag. A child that inherited in[1] would hold its own input open
        // and never see it end.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::string cli = LORIKEET_CLI_PATH, command = "mcp";
        std::string path = folder;
        char* argv[] = {cli.data(), command.data(), path.data(), nullptr};
        if (posix_spawn(&pid_, cli.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        // The child has its own copies by now. If out[1] stayed open here, read() in RoundTrip
        // would wait forever once the child had exited, instead of returning 0.
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
        // Waiting for this answer also keeps the start of the process out of the timed loops.
        RoundTrip(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}})");
    }
    // Closing comes before waiting: the end of its input is what tells the server to finish. The
    // test of pid_ matters, since waitpid with -1 waits for any child.
    ~Server() {
        ::close(to_);
        ::close(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same descriptors and wait for the same process a second time.
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // One request written, its answer read whole; empty when the server is gone.
    std::string RoundTrip(const std::string& request) {
        const std::string line = request + "\n";
        // write() may take only part of the line, so the loop goes on from the first byte not yet
        // taken.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(to_, line.data() + done, line.size() - done);
            if (n <= 0) return {};
            done += static_cast<std::size_t>(n);
        }
        std::string answer;
        for (;;) {
            // Looks at the kept bytes before reading, as one read may bring more than a line. From
            // "A\nB" the answer is A, and B stays in pending_ for the next call.
            if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
                answer = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return answer;
            }
            char buffer[65536];
            // Returns as soon as some bytes are there, so an answer of 150,000 bytes takes at
            // least three reads.
            const ssize_t n = ::read(from_, buffer, sizeof buffer);
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string pending_;
};

// A read_entry answered inside the process: the request parsed, the entry
// loaded and laid out as text, the answer written.
void BM_McpReadEntry(benchmark::State& state) {
    GuideTools tools({Guides().dir.path().string()});
    McpServer server(tools, "bench");
    const std::string request = ReadEntryCall();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string answer = server.Handle(request);
        bytes = answer.size();
        benchmark::DoNotOptimize(answer.data());
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_McpReadEntry)->Unit(benchmark::kMicrosecond);

// The same through lorikeet-cli mcp's pipes: what an assistant waits for.
void BM_McpReadEntryRoundTrip(benchmark::State& state) {
    Server server(Guides().dir.path().string());
    const std::string request = ReadEntryCall();
    for (auto _ : state) {
        const std::string answer = server.RoundTrip(request);
        // Compared as plain text, so it relies on JSON without a blank after the colon. The empty
        // answer of a server that is gone fails here too.
        if (answer.find("\"isError\":false") == std::string::npos) {
            state.SkipWithError("read_entry failed");
            break;
        }
    }
}
// Real time, because the work is done in the child, whose processor time does not count as this
// process's.
BENCHMARK(BM_McpReadEntryRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// search over the 36 guides through the pipes; bytes/s is guide bytes.
void BM_McpSearchRoundTrip(benchmark::State& state, const std::string& pattern) {
    Server server(Guides().dir.path().string());
    const std::string request = SearchCall(pattern);
    for (auto _ : state) {
        const std::string answer = server.RoundTrip(request);
        if (answer.find("\"isError\":false") == std::string::npos) {
            state.SkipWithError("search failed");
            break;
        }
    }
    // bytes is a double, so the product is formed first and then cut to a whole number.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Guides().bytes));
}
// The second argument ends up in the reported name, as in BM_McpSearchRoundTrip/few_hits.
BENCHMARK_CAPTURE(BM_McpSearchRoundTrip, few_hits, std::string("Function_99()"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_McpSearchRoundTrip, many_hits, std::string("underlined text"))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
