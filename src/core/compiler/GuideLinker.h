#pragma once

#include "compiler/CompileError.h"
#include "compiler/CompiledGuide.h"
#include "compiler/GuideSource.h"

namespace lorikeet {

// Lays the parsed guide out after the header (the menus, then the entries in
// source order), resolves every link by name, and joins the long entries of
// each chain: an entry's previous link leads to the long entry before it in
// the same chain, its next link to the one after it. A name no entry has, a
// guide without entries and a file past 2 GB are reported. The texts move
// out of `source` into `guide`; what resolving needs stays.
void LinkGuide(GuideSource& source, CompiledGuide& guide, CompileErrors& errors);

}  // namespace lorikeet
