// Compiles the fuzz input as a guide source. A refused source writes nothing
// and names lines it has; whatever compiles is written and opened through the
// reader, which must give back exactly what was compiled.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "GuideReadBack.h"
#include "compiler/GuideCompiler.h"

using namespace lorikeet;

namespace {

int LineCount(std::string_view text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    if (!text.empty() && text.back() != '\n') ++lines;
    return lines > 0 ? lines : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const CompileResult result = CompileGuideSource(source);
    if (!result.Ok()) {
        if (!result.File.empty()) fuzz::Finding("a refused source gave a file");
        const int lines = LineCount(source);
        for (const CompileError& e : result.Errors) {
            if (e.Line < 1 || e.Line > lines) fuzz::Finding("a fault on a line the source does not have");
            if (e.Message.empty()) fuzz::Finding("a fault without a message");
        }
        return 0;
    }
    if (static_cast<std::int64_t>(result.File.size()) != result.Guide.Size) fuzz::Finding("the file has another size");
    static const std::filesystem::path path = fuzz::ScratchDir() / "compiled.ng";
    if (!fuzz::WriteInput(path, result.File.data(), result.File.size())) return 0;
    const std::string difference = test::ReadBackDifference(result.Guide, path);
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        fuzz::Finding("the guide does not read back as it was compiled");
    }
    return 0;
}
