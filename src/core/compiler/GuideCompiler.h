#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "compiler/CompileError.h"
#include "compiler/CompiledGuide.h"

namespace lorikeet {

struct CompileResult {
    // In order of source lines; the file is written only when there are none.
    std::vector<CompileError> Errors;
    // Faults found past CompileErrors::MaxErrors, counted only.
    std::size_t MoreErrors = 0;
    CompiledGuide Guide;
    std::vector<std::uint8_t> File;

    bool Ok() const { return Errors.empty(); }
};

// Compiles a guide source (see the README's "Writing guides") into a Norton
// Guides file that the reader reads back exactly as `Guide` describes it.
CompileResult CompileGuideSource(std::string_view source);

// The same for a source read piece by piece, never held whole.
class GuideSourceCompiler {
public:
    GuideSourceCompiler();
    ~GuideSourceCompiler();
    GuideSourceCompiler(const GuideSourceCompiler&) = delete;
    GuideSourceCompiler& operator=(const GuideSourceCompiler&) = delete;

    // The next piece of the source, cut anywhere.
    void Feed(std::string_view text);
    // After the last piece.
    CompileResult Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lorikeet
