#pragma once

#include <cstdint>
#include <vector>

#include "compiler/CompiledGuide.h"

namespace lorikeet {

// The Norton Guides file of a laid-out guide: the plain 378-byte header, then
// every record XOR 0x1A. Each record's length word holds the bytes after its
// 26-byte header; fields the format leaves to other uses are 0. The offsets in
// `guide` must be those its records get (LinkGuide lays them out so).
std::vector<std::uint8_t> WriteGuideFile(const CompiledGuide& guide);

}  // namespace lorikeet
