#pragma once

#include <string_view>

#include "compiler/CompileError.h"
#include "compiler/GuideSource.h"

namespace lorikeet {

// The longest source line read: far more than any line that fits a guide's
// 98 bytes, even as a space run, so no real line is refused by it.
inline constexpr std::size_t MaxSourceLine = 16384;

// Reads a guide source (UTF-8 text) into `source`; every fault goes to
// `errors` with its line. The source is parsed to its end whatever it meets,
// so that one run reports every fault it can.
void ParseGuideSource(std::string_view text, GuideSource& source, CompileErrors& errors);

// Entry names: ASCII letters, digits and _ - . : / (so "->" cannot occur in one).
bool IsEntryName(std::string_view name);

}  // namespace lorikeet
