#pragma once

#include <cstdint>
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

}  // namespace lorikeet
