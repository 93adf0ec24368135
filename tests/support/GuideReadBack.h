#pragma once

#include <filesystem>
#include <string>

#include "compiler/CompiledGuide.h"

namespace lorikeet::test {

// Opens the guide at `path` through GuideFile and compares all the reader
// gives with `expected`: header, credits, menus with their captions and
// offsets, and every entry's lines, targets, See Also and previous/next links.
// Returns the first difference found, or an empty text when all is identical.
std::string ReadBackDifference(const CompiledGuide& expected, const std::filesystem::path& path);

}  // namespace lorikeet::test
