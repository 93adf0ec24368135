// Reads the fuzz input as what a client sends lorikeet-cli mcp: its first
// byte sets the size of the reads, its second the message cap. The lines
// come out the same however the bytes are split, and each is answered with
// one line of JSON, or with nothing, by a server whose tools read a sample
// guide from its folder. The target works in a folder of its own: give it
// the corpus and -artifact_prefix as absolute paths (test.sh does).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "SampleGuides.h"
#include "mcp/McpServer.h"
#include "mcp/MessageReader.h"

using namespace lorikeet;

namespace {

struct Read {
    std::vector<std::string> lines;
    void Take(std::string_view line, bool tooLong) { lines.push_back(tooLong ? std::string("\n") : std::string(line)); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The tools read the current folder, as the server started without paths does.
    const std::filesystem::path dir = fuzz::ScratchDir() / "guides";
    std::filesystem::create_directories(dir);
    test::SampleGuide().WriteTo(dir / "sample.ng");
    if (::chdir(dir.c_str()) != 0) fuzz::Finding("no folder to read guides in");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t step = data[0] + 1u;
    const std::size_t cap = 16 + data[1] * 64u;
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    Read whole, split;
    MessageReader once(cap), pieces(cap);
    const auto takeWhole = [&](std::string_view l, bool t) { whole.Take(l, t); };
    const auto takeSplit = [&](std::string_view l, bool t) { split.Take(l, t); };
    once.Feed(input, takeWhole);
    once.Finish(takeWhole);
    for (std::size_t at = 0; at < input.size(); at += step) pieces.Feed(input.substr(at, step), takeSplit);
    pieces.Finish(takeSplit);
    if (whole.lines != split.lines) fuzz::Finding("the lines depend on how the bytes were read");

    // The tools keep what they opened from input to input, as a long session does.
    static GuideTools tools({});
    McpServer server(tools, "0");
    for (const std::string& line : whole.lines) {
        if (line == "\n") continue;
        if (line.size() > cap) fuzz::Finding("a line over the cap came through");
        const std::string answer = server.Handle(line);
        if (answer.empty()) continue;
        if (answer.find('\n') != std::string::npos) fuzz::Finding("an answer of more than one line");
        const McpJson parsed = McpJson::parse(answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || parsed["jsonrpc"] != "2.0")
            fuzz::Finding("an answer that is not a JSON-RPC message");
        if (parsed.contains("error") == parsed.contains("result")) fuzz::Finding("an answer with neither or both of result and error");
    }
    return 0;
}
